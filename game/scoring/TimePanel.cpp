/*
 * Runs the level countdown from level and game-state events. A load goes through SetTime, which
 * stores the limit and whether there is one; play starts CR_SetTime, which shows the time, warns
 * and subtracts once per tick, then asks the game state to fail the level. The remaining time
 * lives in the panel and not in the coroutine, so a count that is stopped and started again goes
 * on from the same figure. StopCountdown comes before each new start, which keeps a single count
 * running.
 */
#include "game/scoring/TimePanel.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/feedback/sound/GameSounds.h"
#include "game/feedback/sound/SoundSystem.h"
#include "game/flow/GameEndData.h"
#include "game/flow/levels/LevelData.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"
#include "game/scoring/CompositeFormat.h"
#include "game/scoring/HudSettingsSystem.h"

namespace VelkGames::MatchGame::UI {

using ::VelkGames::Systems::Velk;
using ::VelkGames::Systems::EventSystem::EventManager;

void TimePanel::OnEnable() {
  EventManager::RegisterHandler<LevelLoadedEvent, &TimePanel::OnLevelLoadedEvent>(this);
  EventManager::RegisterHandler<GamePlayingEvent, &TimePanel::OnGamePlayingEvent>(this);
  EventManager::RegisterHandler<GameWonEvent, &TimePanel::OnGameWonEvent>(this);
  EventManager::RegisterHandler<GameFailedEvent, &TimePanel::OnGameFailedEvent>(this);
}

void TimePanel::OnDisable() {
  EventManager::UnregisterHandler<LevelLoadedEvent, &TimePanel::OnLevelLoadedEvent>(this);
  EventManager::UnregisterHandler<GamePlayingEvent, &TimePanel::OnGamePlayingEvent>(this);
  EventManager::UnregisterHandler<GameWonEvent, &TimePanel::OnGameWonEvent>(this);
  EventManager::UnregisterHandler<GameFailedEvent, &TimePanel::OnGameFailedEvent>(this);
}

eng::CanvasGroup* TimePanel::Group() {
  // Looked up on first need and kept; while nothing has been found, each call looks again. The two
  // system getters below work the same way.
  if (!_canvasGroup) _canvasGroup = GetComponent<eng::CanvasGroup>();
  return _canvasGroup.get();
}

::VelkGames::Systems::Levels::LevelSystem* TimePanel::LevelSystem() {
  if (!_levelSystem) _levelSystem = Velk::GetSystem<::VelkGames::Systems::Levels::LevelSystem>();
  return _levelSystem.get();
}

::VelkGames::Systems::GameStates::GameStateSystem* TimePanel::GameStateSystem() {
  if (!_gameStateSystem) _gameStateSystem = Velk::GetSystem<::VelkGames::Systems::GameStates::GameStateSystem>();
  return _gameStateSystem.get();
}

void TimePanel::Show() {
  if (eng::CanvasGroup* group = Group()) group->setAlpha(1);
  if (restartButton) restartButton->Show();
}

void TimePanel::Hide() {
  if (eng::CanvasGroup* group = Group()) {
    // A fade still running on the group would overwrite the zero, so it is killed first.
    eng::Tweens::Kill(group);
    group->setAlpha(0);
  }
  if (restartButton) restartButton->Hide();
}

void TimePanel::SetTimeText(float seconds) {
  if (!timeText) return;
  if (!levelIsTimed) {
    timeText->setText("");
    return;
  }
  // Whole milliseconds first, as a time span would keep them, then its minutes and seconds
  // components; hours are not shown. A clock never reads below zero, whatever the level says.
  const long long milliseconds = std::max(0LL, std::llround(static_cast<double>(seconds) * 1000.0));
  // With the default format, 125.4 seconds become 125400 ms and read 02:05, while 59.9996 round up
  // to 60000 ms and read 01:00. An hour wraps: 3725 seconds also read 02:05.
  const long long totalSeconds = milliseconds / 1000;
  timeText->setText(CompositeFormat(textFormat, {(totalSeconds / 60) % 60, totalSeconds % 60}));
}

void TimePanel::OnLevelLoadedEvent(const LevelLoadedEvent& /*e*/) {
  Hide();
  ClearWarning();
  SetTime();
  StartCoroutine(ShowNextFrame());
}

void TimePanel::SetTime() {
  StopCountdown();
  auto* levels = LevelSystem();
  const auto& level = levels ? levels->CurrentLevel() : nullptr;
  // With no current level the earlier limit, flag and text stay as they were.
  if (!level) return;
  const auto* puzzle = dynamic_cast<const ::VelkGames::Systems::Levels::Data::LevelData*>(level.get());
  // Must be set before SetTimeText, which blanks the label by this flag. For an untimed level the
  // old value of time stays in the field but is not shown.
  levelIsTimed = puzzle != nullptr;
  if (puzzle) time = puzzle->levelDuration;
  SetTimeText(time);
}

eng::Routine TimePanel::ShowNextFrame() {
  co_await eng::NextFrame{};
  Show();
}

void TimePanel::OnGamePlayingEvent(const GamePlayingEvent& /*e*/) {
  // A tick cut short here is waited for again in full, since time drops only after the wait.
  StopCountdown();
  if (levelIsTimed) timeCoroutine = StartCoroutine(CR_SetTime());
}

eng::Routine TimePanel::CR_SetTime() {
  Show();
  // The limit need not be whole: 2.5 shows 00:02, 00:01 and 00:00, then reaches -0.5 and leaves
  // the loop after three ticks. A count restarted with nothing left skips the loop altogether.
  while (time > 0) {
    SetTimeText(time);
    WarnOfTheEnd();
    co_await eng::Seconds{TICK};
    time -= TICK;
  }
  co_await eng::NextFrame{};
  // Asked again after the extra frame, so a level that has left play in the meantime is not
  // failed.
  auto* states = GameStateSystem();
  if (!states || !states->IsGamePlaying()) co_return;
  SetTimeText(0);
  states->FailGame(Commons::GameEndData(Commons::GameEndType::FailedOutOfTime));
}

void TimePanel::OnGameWonEvent(const GameWonEvent& /*e*/) { OnPlayEnded(); }
void TimePanel::OnGameFailedEvent(const GameFailedEvent& /*e*/) { OnPlayEnded(); }

void TimePanel::OnPlayEnded() {
  if (restartButton) restartButton->Hide();
  StopCountdown();
}

void TimePanel::WarnOfTheEnd() {
  // The player's switch, read every second: switched off mid-warning, the clock calms at once.
  if (!warnAtTheEnd || !::VelkGames::Systems::Hud::HudSettingsSystem::ClockWarningOn()) {
    ClearWarning();
    return;
  }
  // Exactly ten seconds already warns. A 12-second level stays calm at 12 and 11, then pulses and
  // ticks from 10 down to 1.
  if (!timeText || time > WARNING_SECONDS) return;
  // The normal colour is taken only on entering the warning; on a later tick the label is already
  // in the warning colour, and that would be saved instead.
  if (!warning) {
    normalColor = timeText->color();
    warning = true;
  }
  timeText->setColor(warningColor);
  eng::Transform& figures = *timeText->transform();
  eng::Tweens::Kill(&figures, true);  // a pulse still swelling ends at its rest size first
  // The id is the label's transform, the same one ClearWarning uses to end the pulse.
  eng::DOPunchScale(figures, eng::Vector3(0.18f), PULSE_SECONDS, 1, 0).SetId(&figures);
  if (auto* sounds = Velk::GetSystem<::VelkGames::Systems::Sounds::SoundSystem>())
    sounds->PlayUI(nullptr, ::VelkGames::Systems::Sounds::CLOCK_TICK_SOUND);
}

// A new level starts with a calm clock, whatever the last one ended on.
void TimePanel::ClearWarning() {
  // Without a warning there is no saved colour to put back, so normalColor is not applied before
  // it has been taken.
  if (!warning || !timeText) return;
  eng::Tweens::Kill(timeText->transform(), true);
  timeText->setColor(normalColor);
  warning = false;
}

void TimePanel::StopCountdown() {
  StopCoroutine(timeCoroutine);
  timeCoroutine = {};
}

}  // namespace VelkGames::MatchGame::UI
