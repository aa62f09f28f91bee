/*
 * Holds a source's playback settings as public fields with defaults and offers them read-only
 * through an interface. Code that sets up a sound writes the fields directly, as the board's
 * feedback does to make its mix flat, while a reader of the interface needs to know nothing of how
 * they are stored.
 */
#pragma once
// The mix and 3D settings a world sound's source takes when its component wakes.
#include "engine/audio/AnimationCurve.h"
#include "engine/audio/AudioSource.h"

namespace VelkGames::Systems::Sounds {

struct ThreeDSoundSettings {
  float dopplerLevel = 1;
  float spread = 0;
  eng::AudioRolloffMode volumeRolloff = eng::AudioRolloffMode::Custom;
  float distanceMin = 1;
  float distanceMax = 500;
  // The volume curve for the Custom rolloff above: it falls from 1 at position 0 to 0 at position
  // 1, level at both ends.
  eng::AnimationCurve distanceCurve{{{0, 1, 0, 0}, {1, 0, 0, 0}}};
};

class IAudioableData {
 public:
  virtual ~IAudioableData() = default;
  virtual int Priority() const = 0;
  virtual float Volume() const = 0;
  virtual float Pitch() const = 0;
  virtual float StereoPan() const = 0;
  virtual float SpatialBlend() const = 0;
  virtual float ReverbZoneMix() const = 0;
  // Returned by reference, so the settings must not be used after the object that holds them is
  // gone.
  virtual const ThreeDSoundSettings& ThreeDSettings() const = 0;
};

class AudioableData final : public IAudioableData {
 public:
  int priority = 128;
  float volume = 1;
  float pitch = 1;
  float stereoPan = 0;
  float spatialBlend = 1;  // fully 3D
  float reverbZoneMix = 1;
  ThreeDSoundSettings threeDSoundSettings;

  int Priority() const override { return priority; }
  float Volume() const override { return volume; }
  float Pitch() const override { return pitch; }
  float StereoPan() const override { return stereoPan; }
  float SpatialBlend() const override { return spatialBlend; }
  float ReverbZoneMix() const override { return reverbZoneMix; }
  const ThreeDSoundSettings& ThreeDSettings() const override { return threeDSoundSettings; }
};

}  // namespace VelkGames::Systems::Sounds
