#pragma once
// What the host, save store and app settings tests share: a fresh engine on the headless
// clock with its persistent data in a temporary folder of its own, a recorder of the log,
// and a system with a saved member of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/app/AppSystem.h"
#include "game/framework/BaseSystem.h"
#include "game/framework/Velk.h"
#include "game/save/SaveDataCodec.h"
#include "game/save/SaveSystem.h"
#include "tests/support/TempFolder.h"

namespace spine_test {

using VelkGames::TypeStack;
using VelkGames::Systems::BaseSystem;
using VelkGames::Systems::Velk;
using VelkGames::Systems::App::AppQuality;
using VelkGames::Systems::App::AppSettings;
using VelkGames::Systems::App::AppSystem;
using VelkGames::Systems::Save::SavedMembers;
using VelkGames::Systems::Save::SaveData;
using VelkGames::Systems::Save::SaveFormat;
using VelkGames::Systems::Save::SaveSystem;
using VelkGames::Systems::Score::SavedScores;

using TempFolder = test_support::TempFolder;

// Keeps every message that passes the log while it lives, and nothing reaches stderr.
// The log type the save store reports its troubles with.
inline constexpr eng::LogType kWarning = eng::LogType::Warning;

class LogRecorder {
 public:
  LogRecorder() {
    eng::Log::SetConsoleOutput(false);
    id_ = eng::Log::AddListener([this](eng::LogType type, const std::string& text) { entries_.emplace_back(type, text); });
  }
  ~LogRecorder() {
    eng::Log::RemoveListener(id_);
    eng::Log::SetConsoleOutput(true);
  }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  bool Has(eng::LogType type, const std::string& exact) const { return Count(type, exact) > 0; }
  size_t Count(eng::LogType type, const std::string& exact) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [&](const auto& e) { return e.first == type && e.second == exact; }));
  }
  bool HasPrefix(eng::LogType type, const std::string& prefix) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e.first == type && e.second.rfind(prefix, 0) == 0; });
  }
  size_t CountOf(eng::LogType type) const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == type; }));
  }
  void Clear() { entries_.clear(); }
  std::string Dump() const {
    std::string all;
    for (const auto& [type, text] : entries_) all += std::string(eng::LogTypeName(type)) + ": " + text + "\n";
    return all;
  }

 private:
  int id_ = 0;
  std::vector<std::pair<eng::LogType, std::string>> entries_;
};

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// A system with one saved member of each kind, under keys of the game's own table.
class ProgressSystem final : public BaseSystem<ProgressSystem> {
 public:
  std::int32_t currentLevelNumber = 0;
  bool isSoundEnabled = false;
  double gold = 0;
  SavedScores savedScores;
  TypeStack history;
  int postLoads = 0, preSaves = 0, initializes = 0, deInitializes = 0;

  void SetDefaults() override {
    currentLevelNumber = 1;
    isSoundEnabled = true;
    gold = 0.0;
    savedScores = SavedScores{};
    history = TypeStack();
  }
  void DeclareSaved(SavedMembers& saved) override {
    saved.SavedAs("Velk.Level.CurrentLevelNumber", currentLevelNumber);
    saved.SavedAs("Velk.Sound.IsSoundEnabled", isSoundEnabled);
    saved.SavedAs("Velk.Currency.Gold", gold);
    saved.SavedAs("Velk.Score.Scores", savedScores);
    saved.SavedAs("Velk.Game.History", history);
  }
  void PostLoad() override { ++postLoads; }
  void PreSave() override { ++preSaves; }
  void Initialize() override {
    ++initializes;
    Journal().push_back("ProgressSystem.Initialize");
  }
  void DeInitialize() override { ++deInitializes; }
};

// A fresh engine whose persistent data lives in a folder of its own, with the log filter
// let down to Log so every message of the store can be checked.
class SpineTest : public ::testing::Test {
 protected:
  SpineTest() {
    eng::Application::SetPersistentDataPath(folder.path());
    eng::PlayerPrefs::ResetForTests();
    eng::Log::SetFilterLogType(eng::LogType::Log);
  }

  static AppSettings Settings(SaveFormat format = SaveFormat::JSON) {
    // The app system applies its log filter at start-up; Log keeps the store's messages.
    return AppSettings(AppQuality::High, format, eng::LogType::Log);
  }

  // The first scene as the game has it: the host, the app system and the save store, woken
  // together in their execution order.
  void StartServices(SaveFormat format = SaveFormat::JSON, bool hibritSave = true) {
    engine.Scenes().AddToBuild("Scenes/Boot.scene", [format, hibritSave](eng::Scene&) {
      eng::GameObject::Create("Velk")->AddComponent<Velk>();
      eng::GameObject::Create("AppSystem")->AddComponent<AppSystem>(Settings(format));
      eng::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>(hibritSave);
    });
    engine.Scenes().LoadScene("Boot");
    store = Velk::FindRegistered<SaveSystem>();
    ASSERT_NE(store, nullptr);
  }
  ProgressSystem* StartProgress() { return Velk::GetSystem<ProgressSystem>(); }

  std::filesystem::path SaveFile() const { return folder.path() / "Save.dat"; }

  // A save file as an earlier run would have left it.
  void SeedSaveFile(const SaveData& table, SaveFormat format = SaveFormat::JSON) {
    const auto encoded = VelkGames::Systems::Save::SaveDataCodec::Encode(table, format);
    ASSERT_TRUE(encoded.ok) << encoded.error;
    WriteText(SaveFile(), std::string(encoded.bytes.begin(), encoded.bytes.end()));
  }

  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }

  TempFolder folder;
  LogRecorder log;
  eng::HeadlessBackend backend{1.0 / 60.0};
  eng::Engine engine{backend};
  SaveSystem* store = nullptr;
};

}  // namespace spine_test
