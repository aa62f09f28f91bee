/*
 * Plays a source's own clip and its one-shots as voices of the installed device. voice_ and the
 * eight oneShots_ slots hold voice ids, with 0 for none. An id stays after its voice has finished,
 * so the state queries ask the device too.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // The group's volume is read here and at each start, so changing it alone does not reach a voice
  // that already plays. One-shots keep the volume they began with.
  if (voice_) Audio::device().SetVolume(voice_, volume_ * GroupVolume());
}

void AudioSource::setPitch(float pitch) { pitch_ = std::clamp(pitch, MIN_PITCH, MAX_PITCH); }

VoiceId AudioSource::StartVoice(const ClipRef& clip, float volume, bool loop, bool oneShot) {
  VoiceRequest request;
  request.clip = clip;
  request.volume = volume * GroupVolume();
  request.pitch = pitch_;
  request.pan = panStereo;
  request.loop = loop;
  request.oneShot = oneShot;
  request.source = gameObject() ? gameObject()->name().c_str() : "";
  request.group = group_ ? group_->name.c_str() : "";
  return Audio::device().Start(request);
}

void AudioSource::Play() {
  // Stopped first, since the old voice could not be reached once its id is overwritten. This
  // happens without a clip as well.
  if (voice_) Audio::device().Stop(voice_);
  voice_ = clip_ ? StartVoice(clip_, volume_, loop_, false) : 0;
}

void AudioSource::Stop() {
  AudioDevice& device = Audio::device();
  if (voice_) device.Stop(voice_);
  voice_ = 0;
  for (VoiceId& shot : oneShots_) {
    if (shot) device.Stop(shot);
    shot = 0;
  }
}

void AudioSource::Pause() {
  AudioDevice& device = Audio::device();
  if (voice_) device.Pause(voice_);
  for (VoiceId shot : oneShots_)
    if (shot) device.Pause(shot);
}

void AudioSource::UnPause() {
  AudioDevice& device = Audio::device();
  if (voice_) device.Resume(voice_);
  for (VoiceId shot : oneShots_)
    if (shot) device.Resume(shot);
}

void AudioSource::PlayOneShot(const ClipRef& clip, float volumeScale) {
  if (!clip) return;
  AudioDevice& device = Audio::device();
  // A finished slot is reused first; with all eight still sounding the oldest is forgotten
  // (it plays out, but Stop no longer reaches it).
  std::size_t slot = nextOneShot_;
  for (std::size_t i = 0; i < ONE_SHOT_VOICES; ++i)
    if (!oneShots_[i] || !device.IsAlive(oneShots_[i])) {
      slot = i;
      break;
    }
  oneShots_[slot] = StartVoice(clip, volume_ * std::max(0.0f, volumeScale), false, true);
  // With slots 0 to 7 filled in turn this wraps to 0, so a ninth shot takes slot 0 and a tenth
  // slot 1.
  nextOneShot_ = (slot + 1) % ONE_SHOT_VOICES;
}

bool AudioSource::isPlaying() const {
  AudioDevice& device = Audio::device();
  return voice_ && device.IsAlive(voice_) && !device.IsPaused(voice_);
}

bool AudioSource::isPaused() const {
  AudioDevice& device = Audio::device();
  return voice_ && device.IsAlive(voice_) && device.IsPaused(voice_);
}

void AudioSource::Awake() {
  if (playOnAwake_ && clip_) Play();
}

// A looping voice does not end by itself, so it is stopped while its id is still known.
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng
