#pragma once
// Voices through SDL_mixer: each voice is one mixer channel playing a chunk made from the
// clip at the voice's pitch. SDL_mixer has no pitch of its own, so a clip is resampled once
// per distinct pitch (to a hundredth) and the chunk kept for the rest of the run; a played
// sound in steady state costs a lookup and a channel, no allocation.
//
// With no sound output (no device, no driver), Open says why in the log and returns null:
// the game then plays silently.
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng::sdl {

class SdlAudioDevice final : public AudioDevice {
 public:
  static constexpr int CHANNELS = 32;
  static constexpr float MIN_AUDIBLE_PITCH = 0.01f;

  static std::unique_ptr<SdlAudioDevice> Open();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  VoiceId Start(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  bool IsAlive(VoiceId voice) override;
  bool IsPaused(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  // A playing voice keeps the rate it started with; the pitch counts from the next start.
  void SetPitch(VoiceId /*voice*/, float /*pitch*/) override {}

  int frequency() const { return frequency_; }
  std::size_t cachedChunks() const { return chunks_.size(); }

  // Interleaved stereo 16-bit frames of `clip` played at `pitch` on an output running at
  // `outputFrequency`: linear interpolation, backwards for a negative pitch.
  static std::vector<std::int16_t> Resample(const AudioClip& clip, float pitch, int outputFrequency);

 private:
  struct Chunk {
    std::vector<std::int16_t> frames;
    Mix_Chunk* chunk = nullptr;
  };
  SdlAudioDevice(int frequency) : frequency_(frequency) {}
  Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
  int ChannelOf(VoiceId voice) const;

  int frequency_;
  std::unordered_map<std::uint64_t, std::unique_ptr<Chunk>> chunks_;
  std::vector<VoiceId> channelVoices_ = std::vector<VoiceId>(CHANNELS, 0);
  std::vector<bool> channelPanned_ = std::vector<bool>(CHANNELS, false);
  std::uint64_t generation_ = 0;
};

}  // namespace eng::sdl
