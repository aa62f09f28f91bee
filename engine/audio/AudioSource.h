#pragma once
// A component that plays clips from its object: its own clip (Play, Pause, UnPause, Stop)
// and one-shots layered over it (PlayOneShot), each as a voice of the installed audio
// device, routed into a mixer group.
//
// The 3D settings (spatial blend, distances, roll-off, Doppler, spread) are kept for the
// data that sets them; the device plays every voice at the listener, since the board's
// sounds all come from a few metres in front of a fixed camera.
#include <array>
#include <string>

#include "engine/audio/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

namespace eng {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Component {
 public:
  static constexpr float MIN_PITCH = -3;
  static constexpr float MAX_PITCH = 3;

  const ClipRef& clip() const { return clip_; }
  void setClip(ClipRef clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  // Clamped to [0, 1]; reaches the clip already playing.
  void setVolume(float volume);
  float pitch() const { return pitch_; }
  // Clamped to [-3, 3]; takes effect at the next Play or PlayOneShot.
  void setPitch(float pitch);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }
  const MixerGroupRef& outputAudioMixerGroup() const { return group_; }
  void setOutputAudioMixerGroup(MixerGroupRef group) { group_ = std::move(group); }

  int priority = 128;
  float panStereo = 0;
  float spatialBlend = 0;
  float reverbZoneMix = 1;
  float dopplerLevel = 1;
  float spread = 0;
  float minDistance = 1;
  float maxDistance = 500;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  AnimationCurve customRolloffCurve;

  // Starts the source's clip from its beginning (nothing without a clip).
  void Play();
  void Stop();  // the clip and the one-shots
  void Pause();
  void UnPause();
  // Plays `clip` once at the source's volume times `volumeScale`, over whatever plays.
  void PlayOneShot(const ClipRef& clip, float volumeScale = 1);

  // The source's own clip is playing (started, not finished, not paused).
  bool isPlaying() const;
  bool isPaused() const;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static constexpr std::size_t ONE_SHOT_VOICES = 8;
  VoiceId StartVoice(const ClipRef& clip, float volume, bool loop, bool oneShot);
  float GroupVolume() const { return group_ ? group_->volume : 1.0f; }

  ClipRef clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = true;
  MixerGroupRef group_;
  VoiceId voice_ = 0;
  std::array<VoiceId, ONE_SHOT_VOICES> oneShots_{};
  std::size_t nextOneShot_ = 0;
};

}  // namespace eng
