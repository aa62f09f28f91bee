/*
 * Finds a track by name or type and plays it through one source that every call here steers. The
 * clip held by that source is the only record of the current track, so Play and UnPause compare
 * clips instead of keeping a track of their own. Until Initialize has made the source, playing,
 * pausing and stopping do nothing.
 */
#include "game/feedback/sound/MusicSystem.h"

#include "engine/audio/AudioSource.h"
#include "game/feedback/sound/SoundEvents.h"
#include "game/feedback/sound/SoundSystem.h"

namespace VelkGames::Systems::Sounds {

// The source takes its own copy of the group, so musicMixerGroup must be set before this runs.
void MusicSystem::Initialize() { staticAudioSource = std::make_unique<StaticAudioSource<Music>>(musicMixerGroup); }

const IMusicData* MusicSystem::GetMusicData(std::string_view name, MusicType musicType) const {
  return FindAudioRecord(musicList, name, musicType);
}

void MusicSystem::Play(std::string_view name, MusicType musicType) {
  const IMusicData* data = GetMusicData(name, musicType);
  if (!data || !isMusicEnabled || !staticAudioSource) return;
  eng::AudioSource* source = staticAudioSource->Source();
  if (!source) return;
  // Asking again for the running track leaves it alone; a paused one gets past this test and goes
  // through Play again.
  if (data->Clip() == source->clip() && source->isPlaying()) return;
  // A track made to loop loops: without it the music would stop after one play and the
  // game fall silent for good.
  source->setLoop(data->Loop());
  staticAudioSource->Play(*data, false);
}

void MusicSystem::Pause() {
  eng::AudioSource* source = Source();
  if (source && source->isPlaying()) source->Pause();
}

void MusicSystem::UnPause(std::string_view name, MusicType musicType) {
  eng::AudioSource* source = Source();
  if (!source || source->isPlaying()) return;
  const IMusicData* data = GetMusicData(name, musicType);
  if (!data || !isMusicEnabled) return;
  if (data->Clip() == source->clip()) source->UnPause();
}

void MusicSystem::Stop() {
  if (eng::AudioSource* source = Source()) source->Stop();
}

bool MusicSystem::ChangeMusicStatus() {
  // Flipped before the calls below, because UnPause refuses to act while the flag is false.
  isMusicEnabled = !isMusicEnabled;
  MusicStatusChangedEvent::Create(isMusicEnabled)->Send();
  if (isMusicEnabled)
    UnPause({}, MusicType::None);
  else
    Pause();
  return isMusicEnabled;
}

}  // namespace VelkGames::Systems::Sounds
