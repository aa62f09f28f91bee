#pragma once
// The word under the level panel that says how hard the level is (Easy, Medium, Hard, Very
// hard, from the catalogue's difficulty figure), shown when a level has loaded and faded out
// a few seconds into play, so it is read at the start and is out of the way after. A level
// without a figure (or a bonus level) shows none; the player's switch hides it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/flow/states/GameStateEvents.h"
#include "game/scoring/HudSettingsSystem.h"

namespace VelkGames::UI::Level {

class DifficultyLabel : public eng::Component {
 public:
  static constexpr float SHOWN_INTO_PLAY = 3.0f;  // seconds of play before it fades
  static constexpr float FADE_SECONDS = 0.5f;

  // Set by the template: the group fades the whole label, the text takes the word and the
  // badge behind it the band's colour.
  eng::Ref<eng::CanvasGroup> group;
  eng::Ref<eng::Text> labelText;
  eng::Ref<eng::Image> badge;

  // The word shown for the current level; empty when it has none.
  const std::string& Label() const { return label; }
  bool IsShown() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelLoadedEvent(const Systems::Levels::Events::LevelLoadedEvent& e);
  void OnGamePlayingEvent(const Systems::GameStates::Events::GamePlayingEvent& e);
  void OnHudSettingsChangedEvent(const Systems::Hud::HudSettingsChangedEvent& e);
  void SetAlpha(float alpha);
  eng::Routine FadeLater();

  std::string label;
  bool fadeStarted = false;
  eng::RoutineHandle fadeRoutine;
};

}  // namespace VelkGames::UI::Level
