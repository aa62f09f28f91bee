#pragma once
// The headless haptics: a device that says it supports vibration (a test may say it does
// not) and writes down every preset played.
#include <vector>

#include "engine/haptics/Haptics.h"

namespace eng {

class RecordingHaptics final : public HapticsDevice {
 public:
  bool IsSupported() override { return supported_; }
  void Play(HapticPreset preset) override { played_.push_back(preset); }

  void setSupported(bool supported) { supported_ = supported; }
  const std::vector<HapticPreset>& played() const { return played_; }
  void Clear() { played_.clear(); }

 private:
  bool supported_ = true;
  std::vector<HapticPreset> played_;
};

}  // namespace eng
