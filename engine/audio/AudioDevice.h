#pragma once
// What the engine asks of the machine's sound output: start a voice (one clip playing at a
// volume, pitch and pan, once or looping), and stop, pause, resume or ask after it. The SDL
// backend mixes voices through SDL_mixer; the headless backend records them. With no
// device installed, `Audio::device()` is a silent one whose voices never play.
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

// 0 is never a voice.
using VoiceId = std::uint64_t;

struct VoiceRequest {
  ClipRef clip;
  float volume = 1;  // source volume x one-shot scale x mixer group volume, 0 to 1
  float pitch = 1;   // playback rate; negative plays the clip backwards
  float pan = 0;     // -1 left to 1 right
  bool loop = false;
  bool oneShot = false;        // layered over the source's own clip
  const char* source = "";     // the playing object's name, for recordings and logs
  const char* group = "";      // the mixer group's name
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // 0 when the voice could not start (no free channel, a pitch of 0, no output).
  virtual VoiceId Start(const VoiceRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  // Started, not yet finished or stopped, paused or not.
  virtual bool IsAlive(VoiceId voice) = 0;
  virtual bool IsPaused(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
};

class Audio {
 public:
  // The installed device, or the silent one.
  static AudioDevice& device();
  // Installs `device` (null puts the silent one back). The caller keeps ownership and
  // uninstalls it before it goes.
  static void SetDevice(AudioDevice* device);
  static bool HasDevice();
};

}  // namespace eng
