/*
 * Plays clips as voices on a fixed set of SDL_mixer channels. Start fetches or builds the
 * resampled chunk, claims a free channel, sets its volume and panning, plays it and returns a
 * number that combines the channel with a running count. The other voice calls pass that number
 * through ChannelOf, so a voice whose channel has since been reused is quietly ignored. Chunks
 * stay in the cache until the destructor, because channels play straight from their memory.
 */
#include "backends/sdl/audio/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace eng::sdl {

namespace {
constexpr int OUTPUT_FREQUENCY = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;

// A voice names its channel in its low bits and a start count above them, so a channel
// reused by a later voice does not answer for an earlier one.
constexpr int CHANNEL_BITS = 8;
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("Sound: no audio output ({0}); the game plays silently", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(OUTPUT_FREQUENCY, AUDIO_S16SYS, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
    Log::Info("Sound: the audio output could not be opened ({0}); the game plays silently", Mix_GetError());
    // Undoes the successful init above, since no device object will exist to do it in its
    // destructor.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device may open at another rate than the one asked for, so the real one is read back and
  // used for resampling; otherwise every sound would play at the wrong pitch.
  int frequency = OUTPUT_FREQUENCY;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(CHANNELS);
  // The constructor is private, which rules out make_unique.
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(frequency));
}

SdlAudioDevice::~SdlAudioDevice() {
  // Playback stops first, as the channels read from the sample buffers that clear() releases.
  Mix_HaltChannel(-1);
  for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk->chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// step is how many input samples one output frame advances. A 22050 Hz clip at pitch 1 on a 44100
// Hz output has step 0.5, so 100 samples become 200 frames, or 400 values. An empty clip, zero
// pitch or zero clip rate gives an empty result.
std::vector<std::int16_t> SdlAudioDevice::Resample(const AudioClip& clip, float pitch, int outputFrequency) {
  const std::vector<float>& in = clip.data();
  const double step = static_cast<double>(clip.frequency()) * std::abs(pitch) / std::max(1, outputFrequency);
  if (in.empty() || step <= 0) return {};
  const auto frames = static_cast<std::size_t>(std::ceil(static_cast<double>(in.size()) / step));
  std::vector<std::int16_t> out(frames * OUTPUT_CHANNELS);
  const bool backwards = pitch < 0;
  const double last = static_cast<double>(in.size() - 1);
  for (std::size_t f = 0; f < frames; ++f) {
    // The last frames can land past the final sample (99.5 in that example, where the last index
    // is 99), so the position is held there.
    double at = std::min(static_cast<double>(f) * step, last);
    if (backwards) at = last - at;
    const auto i = static_cast<std::size_t>(at);
    const double frac = at - static_cast<double>(i);
    const float next = i + 1 < in.size() ? in[i + 1] : in[i];
    const double value = in[i] + (next - in[i]) * frac;
    // Clamping comes before scaling, as samples beyond full volume would wrap around in 16 bits
    // and crackle.
    const auto sample = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
    out[f * 2] = sample;
    out[f * 2 + 1] = sample;
  }
  return out;
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip, float pitch) {
  // Pitches 1.0 and 1.004 both become 100 and share a chunk. Resampling uses the rounded pitch
  // too, so the chunk does not depend on which request came first.
  const auto hundredths = static_cast<std::int64_t>(std::lround(pitch * 100));
  const std::uint64_t key = clip.id() * 1024 + static_cast<std::uint64_t>(hundredths + 512);
  if (auto found = chunks_.find(key); found != chunks_.end()) return found->second->chunk;
  auto made = std::make_unique<Chunk>();
  made->frames = Resample(clip, static_cast<float>(hundredths) / 100.0f, frequency_);
  if (made->frames.empty()) return nullptr;
  // This call does not copy the samples, so frames must live, unresized, as long as the chunk
  // does; keeping both in one Chunk ensures that.
  made->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made->frames.data()),
                                  static_cast<Uint32>(made->frames.size() * sizeof(std::int16_t)));
  if (!made->chunk) return nullptr;
  Mix_Chunk* chunk = made->chunk;
  chunks_.emplace(key, std::move(made));
  return chunk;
}

// The low byte holds the channel plus one, so no valid voice is 0. The first voice on channel 0 is
// 256 + 1 = 257; if the fifth start lands there it is 1281, and 257 no longer matches.
int SdlAudioDevice::ChannelOf(VoiceId voice) const {
  if (!voice) return -1;
  const int channel = static_cast<int>(voice & ((1u << CHANNEL_BITS) - 1)) - 1;
  if (channel < 0 || channel >= CHANNELS || channelVoices_[static_cast<std::size_t>(channel)] != voice) return -1;
  return channel;
}

VoiceId SdlAudioDevice::Start(const VoiceRequest& request) {
  // The lower limit also keeps the pitch from rounding to zero hundredths in ChunkFor.
  if (!request.clip || std::abs(request.pitch) < MIN_AUDIBLE_PITCH) return 0;
  Mix_Chunk* chunk = ChunkFor(*request.clip, request.pitch);
  if (!chunk) return 0;
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= CHANNELS) return 0;  // every channel busy: this sound is dropped
  const auto index = static_cast<std::size_t>(channel);
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(request.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  // A channel that was panned last time is set again even for a centred sound, so the old panning
  // does not carry over. Pan 0.5 gives left 128 and right 255: the far side is turned down and the
  // near one never boosted.
  if (request.pan != 0 || channelPanned_[index]) {
    const float pan = std::clamp(request.pan, -1.0f, 1.0f);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - pan))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + pan))));
    channelPanned_[index] = request.pan != 0;
  }
  if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) return 0;
  const VoiceId voice = (++generation_ << CHANNEL_BITS) | static_cast<VoiceId>(channel + 1);
  channelVoices_[index] = voice;
  return voice;
}

void SdlAudioDevice::Stop(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) {
    Mix_HaltChannel(channel);
    channelVoices_[static_cast<std::size_t>(channel)] = 0;
  }
}

void SdlAudioDevice::Pause(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlAudioDevice::Resume(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

bool SdlAudioDevice::IsAlive(VoiceId voice) {
  const int channel = ChannelOf(voice);
  // A voice that has run out still matches its channel until the next start there, so the mixer
  // has to be asked. Paused channels count as playing, so a paused voice is alive.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

bool SdlAudioDevice::IsPaused(VoiceId voice) {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) != 0;
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (const int channel = ChannelOf(voice); channel >= 0)
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace eng::sdl
