/*
 * Keeps the difficulty word of the current level and moves it between hidden, shown and fading as
 * events arrive. A level load picks the word and shows it, the first start of play launches a
 * coroutine that waits and then fades the group, and a settings change shows or hides it at once.
 * The handlers share fadeStarted and the coroutine handle, and set the alpha through SetAlpha,
 * which cuts a running fade short.
 */
#include "game/scoring/DifficultyLabel.h"

#include "engine/animation/UiTweens.h"
#include "engine/routine/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "game/flow/levels/LevelData.h"
#include "game/flow/levels/LevelDifficulty.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"

namespace VelkGames::UI::Level {

using Systems::EventSystem::EventManager;
using Systems::GameStates::Events::GamePlayingEvent;
using Systems::Hud::HudSettingsChangedEvent;
using Systems::Hud::HudSettingsSystem;
using Systems::Levels::Data::DifficultyBand;
using Systems::Levels::Data::LevelData;
using Systems::Levels::Data::LevelDifficulty;
using Systems::Levels::Events::LevelLoadedEvent;

namespace {

// Calm to alarming, and each word also says it, so no colour has to be told apart.
eng::Color BandColour(DifficultyBand band) {
  switch (band) {
    case DifficultyBand::Easy: return {0.24f, 0.62f, 0.36f, 1};
    case DifficultyBand::Medium: return {0.27f, 0.47f, 0.80f, 1};
    case DifficultyBand::Hard: return {0.86f, 0.50f, 0.12f, 1};
    case DifficultyBand::VeryHard: return {0.80f, 0.20f, 0.22f, 1};
  }
  // Grey for a value outside the four bands.
  return {0.5f, 0.5f, 0.5f, 1};
}

}  // namespace

void DifficultyLabel::OnEnable() {
  EventManager::RegisterHandler<LevelLoadedEvent, &DifficultyLabel::OnLevelLoadedEvent>(this);
  EventManager::RegisterHandler<GamePlayingEvent, &DifficultyLabel::OnGamePlayingEvent>(this);
  EventManager::RegisterHandler<HudSettingsChangedEvent, &DifficultyLabel::OnHudSettingsChangedEvent>(this);
}

void DifficultyLabel::OnDisable() {
  EventManager::UnregisterHandler<LevelLoadedEvent, &DifficultyLabel::OnLevelLoadedEvent>(this);
  EventManager::UnregisterHandler<GamePlayingEvent, &DifficultyLabel::OnGamePlayingEvent>(this);
  EventManager::UnregisterHandler<HudSettingsChangedEvent, &DifficultyLabel::OnHudSettingsChangedEvent>(this);
  if (group) eng::Tweens::Kill(group.get());
}

bool DifficultyLabel::IsShown() const { return group && group->alpha() > 0; }

void DifficultyLabel::OnLevelLoadedEvent(const LevelLoadedEvent& /*e*/) {
  // A fade still waiting from the last level would otherwise hide the new word.
  StopCoroutine(fadeRoutine);
  fadeRoutine = {};
  fadeStarted = false;
  label.clear();
  auto* levels = Systems::Velk::GetSystem<Systems::Levels::LevelSystem>();
  // No system, no level or a level of another type all end as null here, which leaves the label
  // empty and hidden.
  const auto* level = levels ? dynamic_cast<const LevelData*>(levels->CurrentLevel().get()) : nullptr;
  if (level && level->difficulty) {
    const DifficultyBand band = LevelDifficulty::BandOf(*level->difficulty);
    // The word is stored even while the switch is off, so switching it on can show it without
    // another load.
    label = std::string(LevelDifficulty::LabelOf(band));
    if (labelText) labelText->setText(label);
    if (badge) badge->setColor(BandColour(band));
  }
  SetAlpha(!label.empty() && HudSettingsSystem::DifficultyLabelOn() ? 1.0f : 0.0f);
}

// Play starts again after every pause; only the first start of a level's play fades it.
void DifficultyLabel::OnGamePlayingEvent(const GamePlayingEvent& /*e*/) {
  // A hidden label leaves fadeStarted false, so one switched on during a pause still fades once
  // play resumes.
  if (fadeStarted || !IsShown()) return;
  fadeStarted = true;
  fadeRoutine = StartCoroutine(FadeLater());
}

void DifficultyLabel::OnHudSettingsChangedEvent(const HudSettingsChangedEvent& /*e*/) {
  // Switched on again, it shows only until play has begun; switched off, it goes at once.
  const bool show = !label.empty() && HudSettingsSystem::DifficultyLabelOn() && !fadeStarted;
  StopCoroutine(fadeRoutine);
  fadeRoutine = {};
  SetAlpha(show ? 1.0f : 0.0f);
}

void DifficultyLabel::SetAlpha(float alpha) {
  if (!group) return;
  // A fade still running would overwrite the alpha set next.
  eng::Tweens::Kill(group.get());
  group->setAlpha(alpha);
}

eng::Routine DifficultyLabel::FadeLater() {
  co_await eng::Seconds{SHOWN_INTO_PLAY};
  // The group is checked again because it may have gone during the wait.
  if (group) eng::DOFade(*group, 0, FADE_SECONDS);
}

}  // namespace VelkGames::UI::Level
