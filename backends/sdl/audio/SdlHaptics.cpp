/*
 * Plays short vibration patterns on one output, either a haptic device or a game controller with
 * rumble. Open picks the output, Play starts a pattern's first pulse, and Pump sends the later
 * ones as they fall due. Pump has to be called regularly with the time in seconds, as Play
 * schedules from the time it last saw.
 */
#include "backends/sdl/audio/SdlHaptics.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace eng::sdl {

// Returns an object even when nothing was found; IsSupported then reports false. Devices that
// cannot rumble are closed again at once.
std::unique_ptr<SdlHaptics> SdlHaptics::Open() {
  std::unique_ptr<SdlHaptics> haptics(new SdlHaptics());
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return haptics;
  for (int i = 0; i < SDL_NumHaptics() && !haptics->haptic_; ++i) {
    SDL_Haptic* device = SDL_HapticOpen(i);
    if (device && SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0)
      haptics->haptic_ = device;
    else if (device)
      SDL_HapticClose(device);
  }
  // Controllers are tried only if no haptic device was taken, so at most one of the two pointers
  // is set.
  for (int i = 0; i < SDL_NumJoysticks() && !haptics->haptic_ && !haptics->controller_; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* pad = SDL_GameControllerOpen(i);
    if (pad && SDL_GameControllerHasRumble(pad) == SDL_TRUE)
      haptics->controller_ = pad;
    else if (pad)
      SDL_GameControllerClose(pad);
  }
  return haptics;
}

SdlHaptics::~SdlHaptics() {
  if (haptic_) SDL_HapticClose(haptic_);
  if (controller_) SDL_GameControllerClose(controller_);
  SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

bool SdlHaptics::IsSupported() {
  const bool supported = haptic_ || controller_;
  if (!supported && !notedMissing_) {
    notedMissing_ = true;
    Log::Info("Haptics: no haptic device or controller with rumble; vibration does nothing here");
  }
  return supported;
}

void SdlHaptics::Rumble(const HapticPulse& pulse) {
  const auto ms = static_cast<Uint32>(std::max(0, pulse.milliseconds));
  const float strength = std::clamp(pulse.strength, 0.0f, 1.0f);
  if (haptic_) {
    SDL_HapticRumblePlay(haptic_, strength, ms);
  } else if (controller_) {
    // Strength 0.5 becomes 32767 of 65535, and both motors get the same level.
    const auto level = static_cast<Uint16>(strength * 0xFFFF);
    SDL_GameControllerRumble(controller_, level, level, ms);
  }
}

// Replaces any pattern still running. A 20 ms pulse with a 30 ms gap makes the next one due 0.05 s
// after the last Pump.
void SdlHaptics::Play(HapticPreset preset) {
  if (!IsSupported()) return;
  pattern_ = Haptics::PatternOf(preset);
  Rumble(pattern_[0]);
  nextPulse_ = 1;
  nextPulseAt_ = lastNow_ + (pattern_[0].milliseconds + pattern_[0].gapAfter) / 1000.0;
}

void SdlHaptics::Pump(double now) {
  lastNow_ = now;
  // A pulse of zero length marks the end of a shorter pattern.
  while (nextPulse_ < pattern_.size() && pattern_[nextPulse_].milliseconds > 0 && now >= nextPulseAt_) {
    const HapticPulse& pulse = pattern_[nextPulse_++];
    Rumble(pulse);
    // Counted from now and not from the planned time, so a late frame delays the rest of the
    // pattern without shortening its gaps.
    nextPulseAt_ = now + (pulse.milliseconds + pulse.gapAfter) / 1000.0;
  }
}

}  // namespace eng::sdl
