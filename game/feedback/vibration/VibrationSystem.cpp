/*
 * Plays haptic patterns behind the support and switch checks; only TriggerHaptic adds a time
 * limit, shared through a static by all callers.
 */
#include "game/feedback/vibration/VibrationSystem.h"

#include "engine/base/Time.h"

namespace VelkGames::Systems::Vibrations {

void VibrationSystem::TriggerHapticIfEnabled(HapticPreset preset) {
  if (isSupported && isVibrationEnabled) eng::Haptics::Play(preset);
}

void VibrationSystem::TriggerHaptic(HapticPreset preset) {
  if (!isVibrationEnabled) return;
  const double now = eng::Time::time();
  // After a pattern at 1.00, a request at 1.04 is dropped and one at 1.06 passes.
  if (now - lastHapticTime > HAPTIC_INTERVAL) {
    TriggerHapticIfEnabled(preset);
    lastHapticTime = eng::Time::time();
  }
}

bool VibrationSystem::ChangeVibrationStatus() {
  isVibrationEnabled = !isVibrationEnabled;
  VibrationChangeEvent::Create(isVibrationEnabled)->Send();
  // After a switch-off this does nothing, as the flag is already false.
  TriggerHapticIfEnabled(HapticPreset::MediumImpact);
  return isVibrationEnabled;
}

}  // namespace VelkGames::Systems::Vibrations
