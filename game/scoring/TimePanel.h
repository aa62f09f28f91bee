#pragma once
// The level clock. When a level has loaded it takes the level's time limit and shows it; from
// the moment play starts (or resumes) it counts down in whole seconds of game time, so it
// stands still while the game's time scale is 0; when the count runs out during play the
// level fails out of time. A win or a loss stops the count and leaves the last time on
// screen. The panel hides for the frame of a level's load and shows with the restart button.
//
// A level that is not an ordinary puzzle level (a bonus level) has no time limit: the clock
// shows no time and does not count for it.
//
// In the last ten seconds of play the clock warns: its figures turn red, swell once a second
// and each second ticks through the interface sounds (silent when the player has switched
// sound off). The warning can be switched off; it never changes how the clock counts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/flow/states/GameStateEvents.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/ui/screens/widgets/RestartButton.h"

namespace VelkGames::MatchGame::UI {

class TimePanel : public eng::Component {
 public:
  static constexpr float TICK = 1.0f;  // seconds of game time per count
  static constexpr float WARNING_SECONDS = 10.0f;  // the clock warns from here down
  static constexpr float PULSE_SECONDS = 0.4f;     // one swell, well inside its second

  // Set by the template.
  eng::Ref<eng::Text> timeText;
  // {0} minutes, {1} seconds of the remaining time.
  std::string textFormat = "{0:D2}:{1:D2}";
  eng::Ref<VelkGames::UI::Level::RestartButton> restartButton;
  // Off (here, or by the player's switch in the settings): the clock keeps its colour and
  // size and makes no sound at the end.
  bool warnAtTheEnd = true;
  eng::Color warningColor{0.88f, 0.16f, 0.14f, 1};

  void Show();
  void Hide();

  // Seconds left.
  float Time() const { return time; }
  // False for a level without a time limit.
  bool IsTimed() const { return levelIsTimed; }
  bool IsCounting() const { return timeCoroutine.IsRunning(); }
  // The figures are red (the last seconds of play are showing).
  bool IsWarning() const { return warning; }
  void SetTimeText(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  using LevelLoadedEvent = ::VelkGames::Systems::Levels::Events::LevelLoadedEvent;
  using GamePlayingEvent = ::VelkGames::Systems::GameStates::Events::GamePlayingEvent;
  using GameWonEvent = ::VelkGames::Systems::GameStates::Events::GameWonEvent;
  using GameFailedEvent = ::VelkGames::Systems::GameStates::Events::GameFailedEvent;

  void OnLevelLoadedEvent(const LevelLoadedEvent& e);
  void OnGamePlayingEvent(const GamePlayingEvent& e);
  void OnGameWonEvent(const GameWonEvent& e);
  void OnGameFailedEvent(const GameFailedEvent& e);
  void OnPlayEnded();

  void SetTime();
  void StopCountdown();
  void WarnOfTheEnd();
  void ClearWarning();
  eng::Routine ShowNextFrame();
  eng::Routine CR_SetTime();

  eng::CanvasGroup* Group();
  ::VelkGames::Systems::Levels::LevelSystem* LevelSystem();
  ::VelkGames::Systems::GameStates::GameStateSystem* GameStateSystem();

  eng::Ref<::VelkGames::Systems::Levels::LevelSystem> _levelSystem;
  eng::Ref<::VelkGames::Systems::GameStates::GameStateSystem> _gameStateSystem;
  eng::Ref<eng::CanvasGroup> _canvasGroup;
  float time = 0;
  bool levelIsTimed = true;
  eng::RoutineHandle timeCoroutine;
  bool warning = false;
  eng::Color normalColor;
};

}  // namespace VelkGames::MatchGame::UI
