#pragma once
// Short vibration patterns chosen by preset. A backend installs the device that renders
// them (SDL haptics or a controller's rumble; the headless backend records them). With no
// device installed the platform has no vibration: nothing is supported and nothing plays,
// and that is noted in the log once.
#include <array>

namespace eng {

enum class HapticPreset { Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6 };

// One pulse of a pattern: rumble strength 0 to 1 for `milliseconds`, then `gapAfter` still.
struct HapticPulse {
  float strength = 0;
  int milliseconds = 0;
  int gapAfter = 0;
};

// At most three pulses; unused ones have no length.
using HapticPattern = std::array<HapticPulse, 3>;

class HapticsDevice {
 public:
  virtual ~HapticsDevice() = default;
  virtual bool IsSupported() = 0;
  virtual void Play(HapticPreset preset) = 0;
};

class Haptics {
 public:
  // How each preset feels: ticks and impacts are single pulses of rising strength, the
  // notifications two or three.
  static const HapticPattern& PatternOf(HapticPreset preset);

  static bool IsSupported();
  static void Play(HapticPreset preset);

  // The caller keeps ownership and uninstalls (null) before the device goes.
  static void SetDevice(HapticsDevice* device);
  static HapticsDevice* device();
};

}  // namespace eng
