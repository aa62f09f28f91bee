// Loading every asset of the shipped content catalogue by key: cold (a fresh loader, so
// every file is read and decoded; the files themselves are in the system's cache after the
// first round), warm (every key loaded already, so a load only shares what is there), and
// the main thread's longest stall while the worker loads everything, beside reading and
// decoding the same files on the main thread itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/content/ContentDecoders.h"
#include "engine/content/ContentLoader.h"
#include "engine/platform/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path& Root() {
  static const std::filesystem::path root = std::filesystem::path(TAVRON_SOURCE_DIR) / "content";
  return root;
}

std::vector<std::string> AssetKeys(const eng::ContentLoader& loader) {
  std::vector<std::string> keys;
  for (const eng::ResourceLocation& entry : loader.catalogue().entries())
    if (entry.usable() && entry.type != eng::ContentType::Scene && entry.type != eng::ContentType::Template)
      keys.push_back(entry.key);
  return keys;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Open(eng::ContentLoader& loader, benchmark::State& state) {
  if (!loader.Open(Root()).empty()) state.SkipWithError("the shipped content catalogue can not be read");
}

void BM_LoadEveryAssetCold(benchmark::State& state) {
  std::size_t assets = 0;
  for (auto _ : state) {
    eng::ContentLoader loader;
    Open(loader, state);
    std::vector<eng::ContentHandle> handles;
    for (const std::string& key : AssetKeys(loader)) handles.push_back(loader.LoadAsset(key, typeid(void)));
    for (const eng::ContentHandle& op : handles)
      if (!loader.WaitForCompletion(op) || op->Status() != eng::OperationStatus::Succeeded)
        state.SkipWithError(op->Error().c_str());
    assets = handles.size();
  }
  state.counters["assets"] = static_cast<double>(assets);
}
BENCHMARK(BM_LoadEveryAssetCold)->Unit(benchmark::kMillisecond);

void BM_LoadEveryAssetWarm(benchmark::State& state) {
  eng::ContentLoader loader;
  Open(loader, state);
  const std::vector<std::string> keys = AssetKeys(loader);
  std::vector<eng::ContentHandle> held;
  for (const std::string& key : keys) held.push_back(loader.LoadAsset(key, typeid(void)));
  for (const eng::ContentHandle& op : held) loader.WaitForCompletion(op);
  for (auto _ : state) {
    for (const std::string& key : keys) {
      eng::ContentHandle op = loader.LoadAsset(key, typeid(void));
      benchmark::DoNotOptimize(op->ErasedResult());
      loader.Release(op);
    }
  }
  state.counters["assets"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_LoadEveryAssetWarm)->Unit(benchmark::kMillisecond);

// Frames of the main thread: a pump, then as long as a frame of a 60 Hz game takes, until
// everything is in. The longest pump is the stall the player could see.
void BM_MainThreadStallWhileLoading(benchmark::State& state) {
  double longest = 0, frames = 0;
  for (auto _ : state) {
    eng::ContentLoader loader;
    Open(loader, state);
    std::vector<eng::ContentHandle> handles;
    const Clock::time_point started = Clock::now();
    for (const std::string& key : AssetKeys(loader)) handles.push_back(loader.LoadAsset(key, typeid(void)));
    double stall = Ms(Clock::now() - started);  // starting the loads is on the main thread too
    int frame = 0;
    while (std::any_of(handles.begin(), handles.end(), [](const auto& op) { return !op->IsDone(); })) {
      const Clock::time_point pumpStart = Clock::now();
      loader.Pump();
      stall = std::max(stall, Ms(Clock::now() - pumpStart));
      const Clock::time_point frameEnd = pumpStart + std::chrono::microseconds(16667);
      std::this_thread::sleep_until(frameEnd);
      ++frame;
    }
    longest = std::max(longest, stall);
    frames = frame;
  }
  state.counters["longest_stall_ms"] = longest;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_MainThreadStallWhileLoading)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same files read and decoded on the main thread: the whole time is one stall.
void BM_ReadAndDecodeOnTheMainThread(benchmark::State& state) {
  eng::ContentLoader loader;
  Open(loader, state);
  for (auto _ : state) {
    for (const eng::ResourceLocation& entry : loader.catalogue().entries()) {
      if (!entry.usable() || entry.type == eng::ContentType::Scene || entry.type == eng::ContentType::Template) continue;
      benchmark::DoNotOptimize(eng::content::DecodeEntry(entry, Root()).asset);
    }
  }
}
BENCHMARK(BM_ReadAndDecodeOnTheMainThread)->Unit(benchmark::kMillisecond);

}  // namespace
