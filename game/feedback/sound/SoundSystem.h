#pragma once
// Short sounds: world sounds through the source of the object that makes them, interface
// sounds through one shared source under the main camera. The player's sound switch silences
// both at once (what already plays plays out) and is kept by the save store.
#include <memory>
#include <string_view>
#include <vector>

#include "game/feedback/sound/AudioTypes.h"
#include "game/feedback/sound/Sound.h"
#include "game/feedback/sound/StaticAudioSource.h"
#include "game/framework/BaseSystem.h"

namespace VelkGames::Systems::Sounds {

class SoundSystem final : public BaseSystem<SoundSystem>, public IListenable, public IAudioSystem {
 public:
  static constexpr const char* IS_SOUND_ENABLED_KEY = "Velk.Sound.IsSoundEnabled";

  eng::MixerGroupRef soundMixerGroup;
  std::vector<Sound> uiSounds;
  std::unique_ptr<StaticAudioSource<Sound>> uiStaticAudioSource;
  bool isSoundEnabled = true;

  // Plays `sound` through the source of `soundable` (a sound component).
  void Play(ISoundable* soundable, const Sound& sound);
  // An interface sound through the shared source: `soundData`, or else the interface sound
  // found by `name` (or by `soundType` when the name is blank).
  void PlayUI(const ISoundData* soundData, std::string_view name = {}, SoundType soundType = SoundType::None);
  // The interface sound named `name`, or the first of `soundType` when the name is blank.
  const ISoundData* GetSoundData(std::string_view name, SoundType soundType) const;
  // Flips the switch, announces it and returns the new value.
  bool ChangeSoundStatus();

  bool IsSoundEnabled() const { return isSoundEnabled; }
  void SetIsSoundEnabled(bool enabled) { isSoundEnabled = enabled; }
  eng::AudioSource* Source() override { return uiStaticAudioSource ? uiStaticAudioSource->Source() : nullptr; }
  const eng::MixerGroupRef& MixerGroup() const override { return soundMixerGroup; }

  void Initialize() override;
  void DeclareSaved(Save::SavedMembers& saved) override { saved.SavedAs(IS_SOUND_ENABLED_KEY, isSoundEnabled); }

 protected:
  void SetDefaults() override { isSoundEnabled = true; }
};

// The first record of `records` named `name`, or of `type` when the name is blank.
template <class Record, class Type>
const Record* FindAudioRecord(const std::vector<Record>& records, std::string_view name, Type type) {
  const bool blank = name.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos;
  for (const Record& record : records)
    if (blank ? record.type == type : record.name == name) return &record;
  return nullptr;
}

}  // namespace VelkGames::Systems::Sounds
