/*
 * Holds the code behind the HUD switches: one shared flip, and the lookups by which panels ask for
 * a switch.
 */
#include "game/scoring/HudSettingsSystem.h"

#include "game/save/SaveSystem.h"

namespace VelkGames::Systems::Hud {

bool HudSettingsSystem::Flip(bool& value) {
  // Changed before the event goes out, so handlers that read the switch see the new value.
  value = !value;
  HudSettingsChangedEvent::Create()->Send();
  return value;
}

bool HudSettingsSystem::ClockWarningOn() {
  const auto* system = Velk::FindRegistered<HudSettingsSystem>();
  return !system || system->clockWarning;
}

bool HudSettingsSystem::PlateProgressOn() {
  const auto* system = Velk::FindRegistered<HudSettingsSystem>();
  return !system || system->plateProgress;
}

bool HudSettingsSystem::DifficultyLabelOn() {
  const auto* system = Velk::FindRegistered<HudSettingsSystem>();
  return !system || system->difficultyLabel;
}

}  // namespace VelkGames::Systems::Hud
