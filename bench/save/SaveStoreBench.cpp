// The save store's whole-table write (file replaced and flushed, backup stored) and read,
// for the full table of keys the game saves, in both formats; and a whole save as the game
// makes it at a pause or a level's end, on a quiet disk and while another program writes,
// beside the way it was made before (the preference store's table rebuilt whole under the
// rollback journal) as the reference.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/app/AppSystem.h"
#include "game/framework/Velk.h"
#include "game/save/Base64.h"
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
  const std::filesystem::path& folder() const { return folder_; }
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

// Another program writing to the same disk: 1 MiB at a time, each synced, until stopped.
class ConcurrentWriter {
 public:
  explicit ConcurrentWriter(const std::filesystem::path& folder) : file_(folder / "other-program.bin") {
    thread_ = std::thread([this] { Run(); });
  }
  ~ConcurrentWriter() {
    stop_ = true;
    thread_.join();
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }
  ConcurrentWriter(const ConcurrentWriter&) = delete;
  ConcurrentWriter& operator=(const ConcurrentWriter&) = delete;

 private:
  void Run() {
    const std::vector<char> chunk(1 << 20, 'w');
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    for (int written = 0; !stop_; ++written) {
      if (written == 64) {  // keep the file at 64 MiB
        ::lseek(fd, 0, SEEK_SET);
        written = 0;
      }
      if (::write(fd, chunk.data(), chunk.size()) < 0) break;
      ::fsync(fd);
    }
    ::close(fd);
  }

  std::filesystem::path file_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The preference store as it was written before: its own file, the default rollback journal,
// the whole table dropped, created and filled again in one transaction.
class RebuiltWholeStore {
 public:
  explicit RebuiltWholeStore(const std::filesystem::path& file) : file_(file) {}
  bool Store(const std::string& backup) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    ok = ok && Exec(db, "BEGIN IMMEDIATE") && Exec(db, "DROP TABLE IF EXISTS prefs") &&
         Exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES (?1, ?2, ?3)", -1, &insert, nullptr) == SQLITE_OK;
    ok = ok && Insert(insert, "Tavron_BACKUP", backup) && Insert(insert, "music.volume", "0.8");
    sqlite3_finalize(insert);
    ok = ok && Exec(db, "COMMIT");
    sqlite3_close(db);
    return ok;
  }

 private:
  static bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  static bool Insert(sqlite3_stmt* insert, const std::string& key, const std::string& value) {
    sqlite3_reset(insert);
    sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, 2);
    sqlite3_bind_text(insert, 3, value.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(insert) == SQLITE_DONE;
  }
  std::filesystem::path file_;
};

// A whole save as the game makes it: the savables copied in, "Save.dat" replaced, the backup
// committed. Arg: 0 on a quiet disk, 1 while another program writes. Each save changes the
// level, as a level's end does.
void BM_Save(benchmark::State& state) {
  Bench& bench = Shared();
  bench.UseFormat(SaveFormat::JSON);
  eng::PlayerPrefs::SetString("music.volume", "0.8");
  std::optional<ConcurrentWriter> other;
  if (state.range(0) == 1) other.emplace(bench.folder());
  std::int32_t level = 1;
  for (auto _ : state) {
    bench.store().Set("Velk.Level.CurrentLevelNumber", ++level);
    if (!bench.store().SaveNow()) state.SkipWithError("the save did not reach the disk");
  }
  state.SetLabel(state.range(0) == 1 ? "concurrent writer" : "quiet disk");
}
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same save made the old way, for comparison in the same run.
void BM_SaveRebuildingThePreferenceTable(benchmark::State& state) {
  Bench& bench = Shared();
  bench.UseFormat(SaveFormat::JSON);
  RebuiltWholeStore prefs(bench.folder() / "prefs-rebuilt.sqlite");
  std::optional<ConcurrentWriter> other;
  if (state.range(0) == 1) other.emplace(bench.folder());
  std::int32_t level = 1;
  for (auto _ : state) {
    bench.store().Set("Velk.Level.CurrentLevelNumber", ++level);
    bench.store().SaveAll();
    bench.store().Write();
    const auto encoded = Save::SaveDataCodec::Encode(bench.store().saveData(), SaveFormat::JSON);
    if (!prefs.Store(Save::Base64::Encode(encoded.bytes))) state.SkipWithError("the old store failed");
  }
  state.SetLabel(state.range(0) == 1 ? "concurrent writer" : "quiet disk");
}
BENCHMARK(BM_SaveRebuildingThePreferenceTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
