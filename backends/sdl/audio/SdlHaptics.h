#pragma once
// Vibration through SDL: the first haptic device that can rumble (on Android, the phone's
// vibrator), else the first game controller with rumble. Patterns of more than one pulse are
// played out over the following frames (Pump). With neither, nothing is supported, and the
// log says so once.
#include <SDL2/SDL.h>

#include <memory>

#include "engine/haptics/Haptics.h"

namespace eng::sdl {

class SdlHaptics final : public HapticsDevice {
 public:
  static std::unique_ptr<SdlHaptics> Open();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  bool IsSupported() override;
  void Play(HapticPreset preset) override;
  // Starts the pattern's next pulse when its time has come; `now` in seconds.
  void Pump(double now);

 private:
  SdlHaptics() = default;
  void Rumble(const HapticPulse& pulse);

  SDL_Haptic* haptic_ = nullptr;
  SDL_GameController* controller_ = nullptr;
  bool notedMissing_ = false;
  HapticPattern pattern_{};
  std::size_t nextPulse_ = 0;
  double nextPulseAt_ = 0;
  double lastNow_ = 0;
};

}  // namespace eng::sdl
