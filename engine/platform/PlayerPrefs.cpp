#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsDatabase.h"

#include <optional>

namespace eng {
namespace {

constexpr const char* kFileName = "prefs.sqlite";

struct PrefsState {
  std::optional<PrefsDatabase> database;  // set once the store has been read
  PrefsTable table;
  bool replaceFileOnSave = false;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

PrefsState& Loaded() {
  auto& state = State();
  const std::filesystem::path file = Application::persistentDataPath() / kFileName;
  if (state.database && state.database->file() == file) return state;
  // First use, or the data folder has moved since (the level tools run one game after
  // another, each in a private folder): the store is the one in the folder now in use, and
  // nothing more is written to the old one.
  state.database.reset();
  state.database.emplace(file);
  auto loaded = state.database->Load();
  if (!loaded.error.empty())
    Log::Warning("PlayerPrefs: cannot read '{0}' ({1}); starting with empty preferences.",
                 state.database->file().string(), loaded.error);
  for (const auto& key : loaded.skipped)
    Log::Warning("PlayerPrefs: skipping the entry '{0}' in '{1}': its value does not match its kind.", key,
                 state.database->file().string());
  state.table = std::move(loaded.table);
  state.replaceFileOnSave = loaded.damaged;
  return state;
}

template <typename T>
T GetAs(const std::string& key, T defaultValue) {
  const auto& table = Loaded().table;
  const auto it = table.find(key);
  if (it == table.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

void Set(const std::string& key, PrefValue value) { Loaded().table.insert_or_assign(key, std::move(value)); }

}  // namespace

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return GetAs<std::string>(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return GetAs<int>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return GetAs<float>(key, defaultValue); }

bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().table.contains(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Loaded().table.erase(key); }
void PlayerPrefs::DeleteAll() { Loaded().table.clear(); }

bool PlayerPrefs::Save() {
  // Loading first matters: saving a store never read would wipe the file with an empty one.
  auto& state = Loaded();
  const auto error = state.database->Store(state.table, state.replaceFileOnSave);
  if (!error.empty()) {
    Log::Warning("PlayerPrefs: cannot save to '{0}': {1}", state.database->file().string(), error);
    return false;
  }
  state.replaceFileOnSave = false;
  return true;
}

std::filesystem::path PlayerPrefs::FilePath() { return Loaded().database->file(); }

void PlayerPrefs::ResetForTests() {
  auto& state = State();
  state.database.reset();  // closes the file, as the process's end would
  state.table.clear();
  state.replaceFileOnSave = false;
}

}  // namespace eng
