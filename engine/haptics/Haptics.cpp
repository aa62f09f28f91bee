/*
 * Passes haptic presets on to the installed device and holds the pulse table behind each preset.
 * The device is one pointer shared by the whole process. While it is null, support queries answer
 * false and plays are dropped, and both paths share the flag that lets a single log line through.
 */
#include "engine/haptics/Haptics.h"

#include "engine/platform/Log.h"

namespace eng {

namespace {

HapticsDevice* installed = nullptr;
bool notedMissing = false;

void NoteMissingOnce() {
  if (notedMissing) return;
  notedMissing = true;
  Log::Info("Haptics: this device has no vibration; haptic cues do nothing");
}

}  // namespace

const HapticPattern& Haptics::PatternOf(HapticPreset preset) {
  static const HapticPattern patterns[] = {
      {{{0.25f, 10, 0}}},                                   // Selection
      {{{0.5f, 30, 60}, {0.8f, 40, 0}}},                    // Success
      {{{0.7f, 40, 80}, {0.7f, 40, 0}}},                    // Warning
      {{{0.8f, 40, 60}, {0.8f, 40, 60}, {1.0f, 60, 0}}},    // Failure
      {{{0.35f, 15, 0}}},                                   // LightImpact
      {{{0.6f, 25, 0}}},                                    // MediumImpact
      {{{1.0f, 35, 0}}},                                    // HeavyImpact
  };
  const int index = static_cast<int>(preset);
  // The rows stand in enum order, so the preset's number is its row. A value outside 0 to 6 plays
  // as Selection.
  return patterns[index >= 0 && index <= 6 ? index : 0];
}

bool Haptics::IsSupported() {
  if (!installed) {
    NoteMissingOnce();
    return false;
  }
  return installed->IsSupported();
}

void Haptics::Play(HapticPreset preset) {
  if (!installed) {
    NoteMissingOnce();
    return;
  }
  installed->Play(preset);
}

void Haptics::SetDevice(HapticsDevice* device) { installed = device; }
HapticsDevice* Haptics::device() { return installed; }

}  // namespace eng
