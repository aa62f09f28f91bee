#include "game/feedback/sound/SoundSystem.h"

#include "engine/audio/AudioSource.h"
#include "game/feedback/sound/SoundEvents.h"

namespace VelkGames::Systems::Sounds {

void SoundSystem::Initialize() { uiStaticAudioSource = std::make_unique<StaticAudioSource<Sound>>(soundMixerGroup); }

void SoundSystem::Play(ISoundable* soundable, const Sound& sound) {
  if (!soundable || !isSoundEnabled) return;
  eng::AudioSource* source = soundable->Source();
  if (!source) return;
  source->setPitch(sound.pitch);
  // An idle source already holding this clip plays it as its own, at its own volume; a
  // busy one, or one holding another clip, layers it on top.
  if (!source->isPlaying() && source->clip() == sound.clip)
    source->Play();
  else
    source->PlayOneShot(sound.clip, sound.volume);
}

void SoundSystem::PlayUI(const ISoundData* soundData, std::string_view name, SoundType soundType) {
  if (!soundData) soundData = GetSoundData(name, soundType);
  if (soundData && isSoundEnabled && uiStaticAudioSource) uiStaticAudioSource->Play(*soundData, true);
}

const ISoundData* SoundSystem::GetSoundData(std::string_view name, SoundType soundType) const {
  return FindAudioRecord(uiSounds, name, soundType);
}

bool SoundSystem::ChangeSoundStatus() {
  isSoundEnabled = !isSoundEnabled;
  SoundStatusChangedEvent::Create(isSoundEnabled)->Send();
  return isSoundEnabled;
}

}  // namespace VelkGames::Systems::Sounds
