// What one played sound costs, and whether it allocates once the game is warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "backends/headless/HeadlessBackend.h"
#include "backends/sdl/audio/SdlAudioDevice.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/app/AppSystem.h"
#include "game/feedback/sound/GameSounds.h"
#include "game/feedback/sound/SoundComponent.h"
#include "game/feedback/sound/SoundSystem.h"
#include "game/framework/Velk.h"
#include "game/save/SaveSystem.h"

namespace {
std::atomic<long> allocations{0};
}

// Counting replacements of the global allocation functions. They pair malloc with free by
// design, which GCC cannot see through when it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace VelkGames::Systems;

// A device that keeps a fixed table of voices and allocates nothing, as a phone's mixer
// would: what is measured is the game's own path.
class CountingDevice final : public eng::AudioDevice {
 public:
  eng::VoiceId Start(const eng::VoiceRequest& request) override {
    if (!request.clip) return 0;
    ++started;
    return next++;
  }
  void Stop(eng::VoiceId) override {}
  void Pause(eng::VoiceId) override {}
  void Resume(eng::VoiceId) override {}
  bool IsAlive(eng::VoiceId voice) override { return voice + 4 > next; }  // the last few still sound
  bool IsPaused(eng::VoiceId) override { return false; }
  void SetVolume(eng::VoiceId, float) override {}
  void SetPitch(eng::VoiceId, float) override {}
  long started = 0;
  eng::VoiceId next = 1;
};

eng::ClipRef Clip(const char* name, float seconds) {
  return eng::ClipSynth(seconds).Tone(eng::Wave::Triangle, 0, seconds, 520, 1180, 1, {}).Build(name);
}

// The game's path: a board's sound component asked for its screw sound, through the sound
// system, into the audio source and the device.
void BM_BoardSoundThroughTheGame(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("tavron-bench-audio-" + std::to_string(getpid()));
  eng::Application::SetPersistentDataPath(folder);
  eng::Log::SetFilterLogType(eng::LogType::Exception);
  eng::HeadlessBackend backend;
  CountingDevice device;
  {
    eng::Engine engine(backend);
    eng::Audio::SetDevice(&device);
    engine.Scenes().AddToBuild("Scenes/Bench.scene", [](eng::Scene&) {
      eng::GameObject::Create("Velk")->AddComponent<Velk>();
      eng::GameObject::Create("AppSystem")->AddComponent<App::AppSystem>();
      eng::GameObject::Create("SaveSystem")->AddComponent<Save::SaveSystem>(false);
      eng::GameObject::Create("SoundSystem")->AddComponent<Sounds::SoundSystem>();
    });
    engine.Scenes().LoadScene("Bench");
    auto* board = eng::GameObject::Create("Board");
    board->SetActive(false);
    auto* sounds = board->AddComponent<Sounds::SoundComponent>();
    sounds->sounds = {{Sounds::SoundType::ScrewUp, "ScrewUp", Clip("ScrewUp", 0.15f), 0.75f, 1.2f},
                      {Sounds::SoundType::ScrewSetSlot, "ScrewSetSlot", Clip("ScrewSetSlot", 0.2f), 0.85f, 1}};
    board->SetActive(true);
    sounds->Play(Sounds::SoundType::ScrewUp);  // warm
    const long before = allocations.load();
    long plays = 0;
    for (auto _ : state) {
      sounds->Play(plays % 2 ? Sounds::SoundType::ScrewSetSlot : Sounds::SoundType::ScrewUp);
      ++plays;
    }
    state.counters["allocs_per_play"] = static_cast<double>(allocations.load() - before) / static_cast<double>(plays);
    state.counters["voices"] = static_cast<double>(device.started);
    eng::Audio::SetDevice(&backend.audio());
    engine.Quit();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BoardSoundThroughTheGame);

// SDL_mixer behind it (the dummy driver: mixed, never heard): a chunk already made for the
// pitch, started on a free channel and stopped again.
void BM_SdlMixerPlayOfACachedChunk(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto device = eng::sdl::SdlAudioDevice::Open();
  if (!device) {
    state.SkipWithError("no SDL audio output");
    return;
  }
  eng::VoiceRequest request;
  request.clip = Clip("ScrewUp", 0.15f);
  request.pitch = 1.2f;
  request.volume = 0.75f;
  device->Stop(device->Start(request));  // the chunk is made here
  const long before = allocations.load();
  long plays = 0;
  for (auto _ : state) {
    const eng::VoiceId voice = device->Start(request);
    benchmark::DoNotOptimize(voice);
    device->Stop(voice);
    ++plays;
  }
  state.counters["allocs_per_play"] = static_cast<double>(allocations.load() - before) / static_cast<double>(plays);
  state.counters["chunks"] = static_cast<double>(device->cachedChunks());
}
BENCHMARK(BM_SdlMixerPlayOfACachedChunk);

// The one-off cost of a pitch not heard before: the clip resampled into a new chunk.
void BM_ResampleForANewPitch(benchmark::State& state) {
  const eng::ClipRef clip = Clip("BlockOut", static_cast<float>(state.range(0)) / 1000.0f);
  for (auto _ : state) benchmark::DoNotOptimize(eng::sdl::SdlAudioDevice::Resample(*clip, 1.37f, 44100));
  state.SetLabel(std::to_string(state.range(0)) + " ms clip");
}
BENCHMARK(BM_ResampleForANewPitch)->Arg(150)->Arg(500)->Unit(benchmark::kMicrosecond);

// Every clip of the game and its music synthesised (each is written on its first play).
void BM_SynthesiseTheGamesSounds(benchmark::State& state) {
  for (auto _ : state) {
    const Sounds::GameAudio audio = Sounds::MakeGameAudio();
    for (const auto* list : {&audio.uiSounds, &audio.puzzleSounds})
      for (const auto& sound : *list) benchmark::DoNotOptimize(sound.clip->data().data());
    for (const auto& music : audio.musicList) benchmark::DoNotOptimize(music.clip->data().data());
  }
}
BENCHMARK(BM_SynthesiseTheGamesSounds)->Unit(benchmark::kMillisecond);

// Start-up: the library made, nothing played yet.
void BM_MakeTheGamesAudioLibrary(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Sounds::MakeGameAudio());
}
BENCHMARK(BM_MakeTheGamesAudioLibrary)->Unit(benchmark::kMicrosecond);

}  // namespace
