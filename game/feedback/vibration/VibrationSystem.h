#pragma once
// Short haptic patterns on a device that supports them, while the player's vibration switch
// is on. The switch starts off on a first run and is kept by the save store.
#include "engine/haptics/Haptics.h"
#include "game/framework/BaseSystem.h"
#include "game/framework/events/Event.h"

namespace VelkGames::Systems::Vibrations {

using HapticPreset = eng::HapticPreset;

class VibrationChangeEvent : public EventSystem::Event<VibrationChangeEvent> {
 public:
  static std::shared_ptr<VibrationChangeEvent> Create(bool vibrationStatus) {
    auto made = std::make_shared<VibrationChangeEvent>();
    made->VibrationStatus = vibrationStatus;
    return made;
  }
  bool VibrationStatus = false;
};

class VibrationSystem final : public BaseSystem<VibrationSystem> {
 public:
  static constexpr const char* IS_VIBRATION_ENABLED_KEY = "Velk.Vibration.IsVibrationEnabled";
  // Throttled requests closer together than this (or exactly this far apart) are dropped.
  static constexpr double HAPTIC_INTERVAL = 0.05;

  // The game time of the last pattern played through the throttled trigger.
  static inline double lastHapticTime = 0;
  bool isVibrationEnabled = true;
  bool isSupported = false;

  bool IsVibrationEnabled() const { return isVibrationEnabled; }
  void SetIsVibrationEnabled(bool enabled) { isVibrationEnabled = enabled; }
  static bool IsHapticsSupported() { return eng::Haptics::IsSupported(); }

  void TriggerHapticIfEnabled(HapticPreset preset);
  void TriggerHaptic(HapticPreset preset);
  void TriggerSelection() { TriggerHapticIfEnabled(HapticPreset::Selection); }
  void TriggerSuccess() { TriggerHapticIfEnabled(HapticPreset::Success); }
  void TriggerWarning() { TriggerHapticIfEnabled(HapticPreset::Warning); }
  void TriggerFailure() { TriggerHapticIfEnabled(HapticPreset::Failure); }
  void TriggerLight() { TriggerHapticIfEnabled(HapticPreset::LightImpact); }
  void TriggerMedium() { TriggerHapticIfEnabled(HapticPreset::MediumImpact); }
  void TriggerHeavy() { TriggerHapticIfEnabled(HapticPreset::HeavyImpact); }
  // Flips the switch, announces it, confirms a switch-on with one medium tap, returns the
  // new value.
  bool ChangeVibrationStatus();

  void Initialize() override { isSupported = IsHapticsSupported(); }
  void DeclareSaved(Save::SavedMembers& saved) override { saved.SavedAs(IS_VIBRATION_ENABLED_KEY, isVibrationEnabled); }

 protected:
  void SetDefaults() override { isVibrationEnabled = false; }
};

}  // namespace VelkGames::Systems::Vibrations
