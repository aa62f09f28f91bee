#pragma once
// The kinds of sound and music the game names, and the roles of its audio records and
// players.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

namespace eng {
class AudioSource;
}

namespace VelkGames::Systems::Sounds {

enum class SoundType {
  None = 0,
  ButtonClick = 1,
  ToggleButtonEnabled = 2,
  ToggleButtonDisabled = 3,
  CurrencyUpdate = 4,
  ScrewUp = 5,
  ScrewSetSlot = 6,
  BlockOut = 7,
};

enum class MusicType { None = 0, Music1 = 1 };

class Sound;

class IListenableData {
 public:
  virtual ~IListenableData() = default;
  virtual int Type() const = 0;
  virtual const std::string& Name() const = 0;
  virtual const eng::ClipRef& Clip() const = 0;
  virtual float Volume() const = 0;
  virtual float Pitch() const = 0;
};

class ISoundData : public IListenableData {
 public:
  virtual SoundType TypeEnum() const = 0;
};

class IMusicData : public IListenableData {
 public:
  virtual bool Loop() const = 0;
  virtual MusicType TypeEnum() const = 0;
};

class IListenable {
 public:
  virtual ~IListenable() = default;
  // The source the owner plays through; none while it has none.
  virtual eng::AudioSource* Source() = 0;
};

class ISoundable : public IListenable {
 public:
  virtual const std::vector<Sound>& Sounds() const = 0;
};

class IAudioSystem {
 public:
  virtual ~IAudioSystem() = default;
  virtual const eng::MixerGroupRef& MixerGroup() const = 0;
};

}  // namespace VelkGames::Systems::Sounds
