/*
 * Holds the one sound device that all callers share and falls back to a silent one while none is
 * installed. Voice ids go to whichever device is installed at that moment, so swap devices only
 * while no source holds a voice.
 */
#include "engine/audio/AudioDevice.h"

namespace eng {

namespace {

class SilentDevice final : public AudioDevice {
 public:
  VoiceId Start(const VoiceRequest&) override { return 0; }
  void Stop(VoiceId) override {}
  void Pause(VoiceId) override {}
  void Resume(VoiceId) override {}
  bool IsAlive(VoiceId) override { return false; }
  bool IsPaused(VoiceId) override { return false; }
  void SetVolume(VoiceId, float) override {}
  void SetPitch(VoiceId, float) override {}
};

SilentDevice silent;
AudioDevice* installed = nullptr;

}  // namespace

AudioDevice& Audio::device() { return installed ? *installed : silent; }
void Audio::SetDevice(AudioDevice* device) { installed = device; }
bool Audio::HasDevice() { return installed != nullptr; }

}  // namespace eng
