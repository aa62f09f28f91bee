#pragma once
// The audio records: a sound or a music track names a clip, a volume and a pitch (and music
// whether it loops). They are content, made where the game's sounds are put together.
#include <algorithm>
#include <string>
#include <vector>

#include "game/feedback/sound/AudioTypes.h"

namespace VelkGames::Systems::Sounds {

class Sound final : public ISoundData {
 public:
  Sound() = default;
  Sound(SoundType type, std::string name, eng::ClipRef clip, float volume = 0.75f, float pitch = 1)
      : type(type), name(std::move(name)), clip(std::move(clip)), volume(std::clamp(volume, 0.0f, 1.0f)),
        pitch(std::clamp(pitch, -3.0f, 3.0f)) {}

  SoundType type = SoundType::None;
  std::string name;
  eng::ClipRef clip;
  float volume = 0.75f;  // 0 to 1
  float pitch = 1;       // -3 to 3

  int Type() const override { return static_cast<int>(type); }
  SoundType TypeEnum() const override { return type; }
  const std::string& Name() const override { return name; }
  const eng::ClipRef& Clip() const override { return clip; }
  float Volume() const override { return volume; }
  float Pitch() const override { return pitch; }
};

class Music final : public IMusicData {
 public:
  Music() = default;
  Music(MusicType type, std::string name, eng::ClipRef clip, float volume = 0.75f, float pitch = 1, bool loop = false)
      : type(type), name(std::move(name)), clip(std::move(clip)), volume(std::clamp(volume, 0.0f, 1.0f)),
        pitch(std::clamp(pitch, -3.0f, 3.0f)), loop(loop) {}

  MusicType type = MusicType::None;
  std::string name;
  eng::ClipRef clip;
  float volume = 0.75f;
  float pitch = 1;
  bool loop = false;

  int Type() const override { return static_cast<int>(type); }
  MusicType TypeEnum() const override { return type; }
  const std::string& Name() const override { return name; }
  const eng::ClipRef& Clip() const override { return clip; }
  float Volume() const override { return volume; }
  float Pitch() const override { return pitch; }
  bool Loop() const override { return loop; }
};

}  // namespace VelkGames::Systems::Sounds
