// The save store's whole-table write (file replaced and flushed, backup stored) and read,
// for the full table of keys the game saves, in both formats.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/app/AppSystem.h"
#include "game/framework/Velk.h"
#include "game/save/SaveDataCodec.h"
#include "game/save/SaveSystem.h"

namespace {

using namespace VelkGames::Systems;
using VelkGames::TypeStack;
using Save::SaveFormat;
using Save::SaveSystem;

// One engine and store for the whole run, in a folder of its own under the temp folder.
class Bench {
 public:
  Bench() {
    auto pattern = (std::filesystem::temp_directory_path() / "tavron-bench-save-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path() / "tavron-bench-save";
    eng::Log::SetConsoleOutput(false);
    eng::Application::SetPersistentDataPath(folder_);
    engine_.Scenes().AddToBuild("Scenes/Boot.scene", [](eng::Scene&) {
      eng::GameObject::Create("Velk")->AddComponent<Velk>();
      eng::GameObject::Create("AppSystem")->AddComponent<App::AppSystem>();
      eng::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>(false);
    });
    engine_.Scenes().LoadScene("Boot");
    store_ = Velk::FindRegistered<SaveSystem>();
    FillGameTable();
  }
  ~Bench() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  SaveSystem& store() { return *store_; }
  void UseFormat(SaveFormat format) {
    Velk::GetSystem<App::AppSystem>()->appSettings() = App::AppSettings(App::AppQuality::High, format, eng::LogType::Exception);
  }

 private:
  // Every key of the game's save table, two currencies among them.
  void FillGameTable() {
    store_->Set("Velk.StarSystem.StarCount", std::int32_t{1234});
    store_->Set("Velk.Game.GamesStarted", std::int32_t{5120});
    store_->Set("Velk.Game.GamesWon", std::int32_t{4096});
    store_->Set("Velk.Game.GamesFailed", std::int32_t{1024});
    store_->Set("Velk.Game.IsNewUser", false);
    store_->Set("Velk.Game.History", TypeStack({"VelkGames.Systems.GameStates.GameWonState"}));
    store_->Set("Velk.Level.CurrentLevelNumber", std::int32_t{318});
    store_->Set("Velk.Level.HighestLevelNumber", std::int32_t{318});
    store_->Set("Velk.Sound.IsSoundEnabled", true);
    store_->Set("Velk.Music.IsMusicEnabled", false);
    store_->Set("Velk.Vibration.IsVibrationEnabled", true);
    store_->Set("Velk.Score.Scores", Score::SavedScores{1520.5, 98765.25});
    store_->Set("Velk.Currency.Gold", 123456.0);
    store_->Set("Velk.Currency.Gem", 42.5);
  }

  std::filesystem::path folder_;
  eng::HeadlessBackend backend_;
  eng::Engine engine_{backend_};
  SaveSystem* store_ = nullptr;
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

SaveFormat FormatOf(const benchmark::State& state) { return state.range(0) == 0 ? SaveFormat::Binary : SaveFormat::JSON; }

void SetLabel(benchmark::State& state) { state.SetLabel(Save::SaveFormatName(FormatOf(state))); }

// Write as the store does it: encode, replace "Save.dat" atomically (fsync of the file and
// its folder), store the Base64 backup in memory.
void BM_Write(benchmark::State& state) {
  Bench& bench = Shared();
  bench.UseFormat(FormatOf(state));
  for (auto _ : state) bench.store().Write();
  SetLabel(state);
}
BENCHMARK(BM_Write)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The pause path: the write plus the preference store's own commit of the backup.
void BM_WriteAndFlushPreferences(benchmark::State& state) {
  Bench& bench = Shared();
  bench.UseFormat(FormatOf(state));
  for (auto _ : state) {
    bench.store().Write();
    eng::PlayerPrefs::Save();
  }
  SetLabel(state);
}
BENCHMARK(BM_WriteAndFlushPreferences)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Read(benchmark::State& state) {
  Bench& bench = Shared();
  bench.UseFormat(FormatOf(state));
  bench.store().Write();
  for (auto _ : state) bench.store().Read();
  if (bench.store().saveData().size() != 14) state.SkipWithError("the table did not come back whole");
  SetLabel(state);
}
BENCHMARK(BM_Read)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The encoding alone, to tell the serializer's share from the disk's.
void BM_EncodeOnly(benchmark::State& state) {
  Bench& bench = Shared();
  const SaveFormat format = FormatOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(Save::SaveDataCodec::Encode(bench.store().saveData(), format));
  SetLabel(state);
}
BENCHMARK(BM_EncodeOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
