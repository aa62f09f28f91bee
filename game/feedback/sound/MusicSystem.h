#pragma once
// One music track at a time through a shared source under the main camera. The player's
// music switch pauses the track and, switched back on, resumes it; the save store keeps it.
#include <memory>
#include <string_view>
#include <vector>

#include "game/feedback/sound/AudioTypes.h"
#include "game/feedback/sound/Sound.h"
#include "game/feedback/sound/StaticAudioSource.h"
#include "game/framework/BaseSystem.h"

namespace VelkGames::Systems::Sounds {

class MusicSystem final : public BaseSystem<MusicSystem>, public IListenable, public IAudioSystem {
 public:
  static constexpr const char* IS_MUSIC_ENABLED_KEY = "Velk.Music.IsMusicEnabled";

  eng::MixerGroupRef musicMixerGroup;
  std::vector<Music> musicList;
  std::unique_ptr<StaticAudioSource<Music>> staticAudioSource;
  bool isMusicEnabled = true;

  // Starts the matching track unless it is already playing.
  void Play(std::string_view name, MusicType musicType);
  void Pause();
  // Resumes the matching track if it is the one paused.
  void UnPause(std::string_view name, MusicType musicType);
  void Stop();
  const IMusicData* GetMusicData(std::string_view name, MusicType musicType) const;
  // Flips the switch, announces it, pauses or resumes, and returns the new value.
  bool ChangeMusicStatus();

  bool IsMusicEnabled() const { return isMusicEnabled; }
  void SetIsMusicEnabled(bool enabled) { isMusicEnabled = enabled; }
  eng::AudioSource* Source() override { return staticAudioSource ? staticAudioSource->Source() : nullptr; }
  const eng::MixerGroupRef& MixerGroup() const override { return musicMixerGroup; }

  void Initialize() override;
  void DeclareSaved(Save::SavedMembers& saved) override { saved.SavedAs(IS_MUSIC_ENABLED_KEY, isMusicEnabled); }

 protected:
  void SetDefaults() override { isMusicEnabled = true; }
};

}  // namespace VelkGames::Systems::Sounds
