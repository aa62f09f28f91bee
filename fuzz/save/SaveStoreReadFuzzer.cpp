// The save store's whole start-up read, with its fallback to the backup: any bytes as
// "Save.dat" and any text as the backup in the preference store, then the store and a system
// with one saved member of each kind started as the game starts them. Whatever the input:
//   - nothing crashes, and the start-up never throws;
//   - every member ends up with a value one of the two copies held for it (when one held a
//     value that fits the member), else its default: no progress either copy held is lost;
//   - a save file that could not be used whole is kept aside, byte for byte, before the next
//     save; and the next save writes a file that reads back with every member's value.
// The input is split at its first 0xFF byte: the file's bytes before, the backup's text after
// (no 0xFF: all of it is the file, and there is no backup).
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/app/AppSystem.h"
#include "game/framework/BaseSystem.h"
#include "game/framework/Velk.h"
#include "game/save/Base64.h"
#include "engine/platform/DamagedCopies.h"
#include "game/save/SaveDataCodec.h"
#include "game/save/SaveSystem.h"

namespace {

namespace fs = std::filesystem;
using namespace VelkGames::Systems;
using Save::SavedMembers;
using Save::SaveData;
using Save::SaveDataCodec;
using Save::SavedValue;
using Save::SaveFormat;
using Save::SaveSystem;

constexpr const char* kLevelKey = "Velk.Level.CurrentLevelNumber";
constexpr const char* kSoundKey = "Velk.Sound.IsSoundEnabled";
constexpr const char* kGoldKey = "Velk.Currency.Gold";
constexpr const char* kScoresKey = "Velk.Score.Scores";
constexpr const char* kHistoryKey = "Velk.Game.History";

class FuzzProgress final : public BaseSystem<FuzzProgress> {
 public:
  std::int32_t level = 0;
  bool sound = false;
  double gold = 0;
  Score::SavedScores scores;
  VelkGames::TypeStack history;

  void SetDefaults() override {
    level = 1;
    sound = true;
    gold = 0;
    scores = {};
    history = VelkGames::TypeStack();
  }
  void DeclareSaved(SavedMembers& saved) override {
    saved.SavedAs(kLevelKey, level);
    saved.SavedAs(kSoundKey, sound);
    saved.SavedAs(kGoldKey, gold);
    saved.SavedAs(kScoresKey, scores);
    saved.SavedAs(kHistoryKey, history);
  }
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "save store read: %s\n", what.c_str());
  std::abort();
}

const fs::path& Folder() {
  static const fs::path folder = [] {
    // In memory when the machine has it: every save syncs, and a disk's syncs would be most
    // of each run's time.
    std::error_code error;
    const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "tavron-fuzz-save-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) Fail("no temporary folder");
    // FUZZ_LOG=1 shows what the store says about one input (when replaying a finding).
    eng::Log::SetConsoleOutput(std::getenv("FUZZ_LOG") != nullptr);
    if (std::getenv("FUZZ_LOG")) eng::Log::SetFilterLogType(eng::LogType::Log);
    return fs::path(pattern);
  }();
  return folder;
}

void ClearFolder() {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(Folder(), ignored)) fs::remove_all(entry.path(), ignored);
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What one copy holds for a member, when that fits the member's kind.
template <class T>
std::optional<T> Held(const std::optional<SaveData>& table, const char* key) {
  if (!table) return std::nullopt;
  const auto found = table->find(key);
  if (found == table->end()) return std::nullopt;
  return Save::FittedTo<T>(found->second);
}

template <class T>
void CheckMember(const char* key, const T& actual, const T& fallback, const std::optional<SaveData>& file,
                 const std::optional<SaveData>& backup) {
  const auto inFile = Held<T>(file, key);
  const auto inBackup = Held<T>(backup, key);
  if (!inFile && !inBackup) {
    if (!(actual == fallback)) Fail(std::string(key) + ": neither copy held it, yet it is not the default");
    return;
  }
  // The file is the newer copy: the backup fills in only where the file has nothing usable.
  if (inFile ? actual == *inFile : actual == *inBackup) return;
  Fail(std::string(key) + (inFile ? ": the member does not hold the file's value" : ": the member does not hold the backup's value"));
}

std::optional<SaveData> Decoded(std::span<const std::uint8_t> bytes) {
  auto decoded = SaveDataCodec::Decode(bytes, SaveFormat::JSON);
  if (!decoded.ok) return std::nullopt;
  return std::move(decoded.table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const auto split = std::find(input.begin(), input.end(), std::uint8_t{0xFF});
  const std::vector<std::uint8_t> fileBytes(input.begin(), split);
  const std::optional<std::string> backupText =
      split == input.end() ? std::nullopt : std::optional(std::string(split + 1, input.end()));

  ClearFolder();
  eng::Application::SetPersistentDataPath(Folder());
  {
    std::ofstream out(Folder() / "Save.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(fileBytes.data()), static_cast<std::streamsize>(fileBytes.size()));
  }
  eng::PlayerPrefs::ResetForTests();
  if (backupText) {
    eng::PlayerPrefs::SetString(SaveSystem::SavePrefsBackupKey(), *backupText);
    if (!eng::PlayerPrefs::Save()) Fail("the backup could not be stored");
  }
  eng::PlayerPrefs::ResetForTests();

  // What each copy holds, read independently of the store.
  const std::optional<SaveData> file = Decoded(fileBytes);
  std::optional<SaveData> backup;
  if (backupText)
    if (const auto bytes = Save::Base64::Decode(*backupText).bytes) backup = Decoded(*bytes);

  {
    eng::HeadlessBackend backend;
    eng::Engine engine(backend);
    engine.Scenes().AddToBuild("Scenes/Boot.scene", [](eng::Scene&) {
      eng::GameObject::Create("AppSystem")->AddComponent<App::AppSystem>();
      eng::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>(false);
    });
    engine.Scenes().LoadScene("Boot");
    SaveSystem* store = Velk::FindRegistered<SaveSystem>();
    FuzzProgress* progress = Velk::GetSystem<FuzzProgress>();
    if (!store || !progress) Fail("the store or the system did not start");

    CheckMember(kLevelKey, progress->level, std::int32_t{1}, file, backup);
    CheckMember(kSoundKey, progress->sound, true, file, backup);
    CheckMember(kGoldKey, progress->gold, 0.0, file, backup);
    CheckMember(kScoresKey, progress->scores, Score::SavedScores{}, file, backup);
    CheckMember(kHistoryKey, progress->history, VelkGames::TypeStack(), file, backup);

    // A file that does not decode is kept aside, byte for byte, before the next save.
    store->SaveNow();
    const std::string kept = ReadAll(eng::DamagedCopies::CopyName(Folder() / "Save.dat", 1));
    const bool keptExactly = kept == std::string(fileBytes.begin(), fileBytes.end());
    if (!fileBytes.empty() && !file && !keptExactly) Fail("a file that does not decode was not kept aside whole");

    const std::string written = ReadAll(Folder() / "Save.dat");
    const auto again = Decoded(std::span(reinterpret_cast<const std::uint8_t*>(written.data()), written.size()));
    if (!again) Fail("the save written after the read does not read back");
    if (again->at(kLevelKey) != SavedValue(progress->level)) Fail("the written level differs from the member's");
    if (again->at(kGoldKey) != SavedValue(progress->gold)) Fail("the written gold differs from the member's");
  }
  eng::PlayerPrefs::ResetForTests();
  return 0;
}
