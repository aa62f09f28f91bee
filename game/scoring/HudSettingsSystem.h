#pragma once
// The player's switches for the level screen's extras beyond the game's own panels: the
// clock's warning in the last ten seconds, the level panel's bar that fills as plates leave,
// and the difficulty label shown when a level starts. All on for a new player; saved. A
// flip is announced with HudSettingsChangedEvent so a panel on screen follows at once.
//
// The panels read the switches through Velk::FindRegistered, so a scene without this
// system (a test's) keeps every extra on.
#include <memory>

#include "game/framework/BaseSystem.h"
#include "game/framework/events/Event.h"
#include "game/save/SavedMembers.h"

namespace VelkGames::Systems::Hud {

class HudSettingsChangedEvent : public EventSystem::Event<HudSettingsChangedEvent> {
 public:
  static std::shared_ptr<HudSettingsChangedEvent> Create() { return std::make_shared<HudSettingsChangedEvent>(); }
};

class HudSettingsSystem final : public BaseSystem<HudSettingsSystem> {
 public:
  static constexpr const char* CLOCK_WARNING_KEY = "Velk.Hud.ClockWarning";
  static constexpr const char* PLATE_PROGRESS_KEY = "Velk.Hud.PlateProgress";
  static constexpr const char* DIFFICULTY_LABEL_KEY = "Velk.Hud.DifficultyLabel";

  bool clockWarning = true;
  bool plateProgress = true;
  bool difficultyLabel = true;

  // Each flips its switch, announces it and returns the new value.
  bool ToggleClockWarning() { return Flip(clockWarning); }
  bool TogglePlateProgress() { return Flip(plateProgress); }
  bool ToggleDifficultyLabel() { return Flip(difficultyLabel); }

  // The switches as a panel sees them: on when no system is running.
  static bool ClockWarningOn();
  static bool PlateProgressOn();
  static bool DifficultyLabelOn();

  void SetDefaults() override { clockWarning = plateProgress = difficultyLabel = true; }
  void DeclareSaved(Save::SavedMembers& saved) override {
    saved.SavedAs(CLOCK_WARNING_KEY, clockWarning);
    saved.SavedAs(PLATE_PROGRESS_KEY, plateProgress);
    saved.SavedAs(DIFFICULTY_LABEL_KEY, difficultyLabel);
  }

 private:
  static bool Flip(bool& value);
};

}  // namespace VelkGames::Systems::Hud
