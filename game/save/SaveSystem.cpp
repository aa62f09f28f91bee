#include "game/save/SaveSystem.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/app/AppSystem.h"
#include "game/save/Base64.h"
#include "game/save/DirectWritableKey.h"
#include "game/save/SavableList.h"
#include "game/save/SaveDataCodec.h"

namespace VelkGames::Systems::Save {
namespace {

std::string Capitals(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return text;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

void ReportSkippedEntries(const SaveDataCodec::Decoded& decoded, std::string_view source) {
  for (const auto& skipped : decoded.skipped) eng::Log::Warning("Reading error: {0} ({1})", skipped, source);
}

}  // namespace

// --- names and paths ---------------------------------------------------------------------

std::filesystem::path SaveSystem::SavePath() { return eng::Application::persistentDataPath(); }

std::filesystem::path SaveSystem::SaveFullPath() { return SavePath() / SaveFileNameWithExtention; }

std::string SaveSystem::SavePrefsBackupKey() { return eng::Application::productName() + "_BACKUP"; }

std::filesystem::path SaveSystem::GetDirectWriteablePath(std::string_view key) {
  const std::filesystem::path folder = SavePath() / DirectWritableFolderName;
  if (key.empty()) return folder;
  return folder / (std::string(key) + ".dat");
}

// --- the tables --------------------------------------------------------------------------

void SaveSystem::Store(std::string_view key, SavedValue value) {
  if (key.empty()) {
    eng::Log::Warning("Key is null or empty");
    return;
  }
  saveData_.insert_or_assign(std::string(key), std::move(value));
}

void SaveSystem::Set(std::string_view key, std::shared_ptr<IDirectWritable> value) {
  if (key.empty()) {
    eng::Log::Warning("Key is null or empty");
    return;
  }
  if (!value) {
    eng::Log::Warning("Value is null");
    return;
  }
  if (auto problem = DirectWritableKey::Problem(key)) {
    eng::Log::Warning("The direct-writable key '{0}' is refused: {1}. Nothing is stored.", key, *problem);
    return;
  }
  directWritableSaveData_.insert_or_assign(std::string(key), std::move(value));
}

std::optional<std::vector<std::uint8_t>> SaveSystem::ReadDirectWritableFile(std::string_view key) const {
  if (auto problem = DirectWritableKey::Problem(key)) {
    eng::Log::Warning("The direct-writable key '{0}' is refused: {1}. Nothing is read.", key, *problem);
    return std::nullopt;
  }
  const auto path = GetDirectWriteablePath(key);
  if (!Exists(GetDirectWriteablePath("")) || !Exists(path)) return std::nullopt;
  auto file = eng::files::ReadFile(path);
  if (!file) {
    eng::Log::Warning("Reading error: {0}", file.error);
    return std::nullopt;
  }
  return std::move(file.bytes);
}

// --- savables ----------------------------------------------------------------------------

SavedMembers SaveSystem::MembersOf(ISavable& savable) const {
  SavedMembers members;
  savable.DeclareSaved(members);
  return members;
}

void SaveSystem::LoadSavable(ISavable* target, const std::string& typeName) {
  if (!target) {
    eng::Log::Warning("Loading error: {0} is null.", typeName);
    return;
  }
  SavableList::Add(target);
  if (isFirstRun_) return;
  if (saveData_.empty()) {
    if (typeid(*target) != typeid(SaveSystem))
      eng::Log::Warning("Loading error: Save data is null, trying to read from disk.");
    Read();
  }
  if (saveData_.empty()) {
    eng::Log::Warning("Loading error: Save data is empty, nothing to load.");
    return;
  }
  const SavedMembers members = MembersOf(*target);
  for (const auto& member : members.members()) {
    const auto stored = saveData_.find(member.key);
    if (stored == saveData_.end()) continue;
    if (!AssignIfSameKind(member.field, stored->second))
      eng::Log::Warning("Loading error: the save entry '{0}' holds {1}, but {2} keeps {3} there; the member keeps its value.",
                        member.key, SavedKindName(stored->second), typeName, KindOf(member.field));
  }
  target->PostLoad();
}

void SaveSystem::SaveSavable(ISavable* source, const std::string& typeName) {
  if (!source) {
    eng::Log::Warning("Saving error: " + Capitals(typeName) + " is null.");
    return;
  }
  SavableList::Add(source);
  source->PreSave();
  const SavedMembers members = MembersOf(*source);
  for (const auto& member : members.members()) Store(member.key, ValueOf(member.field));
}

void SaveSystem::SaveDefaultsOf(ISavable* source, const std::string& typeName) {
  if (!source) {
    eng::Log::Warning("Saving defaults error: " + Capitals(typeName) + " is null.");
    return;
  }
  SavableList::Add(source);
  if (saveData_.empty()) Read();
  const SavedMembers members = MembersOf(*source);
  for (const auto& member : members.members())
    if (!saveData_.contains(member.key)) Store(member.key, ValueOf(member.field));
}

void SaveSystem::SaveAll() {
  for (ISavable* savable : SavableList::Snapshot())
    if (SavableList::Contains(savable)) savable->Save();
}

void SaveSystem::LoadAll() {
  for (ISavable* savable : SavableList::Snapshot())
    if (SavableList::Contains(savable)) savable->Load();
}

// --- reading -----------------------------------------------------------------------------

SaveFormat SaveSystem::CurrentFormat() const {
  // Asked every time: the settings may change between two saves.
  const auto* app = Velk::GetSystem<App::AppSystem>();
  return app ? app->SaveDataFormat() : SaveFormat::JSON;
}

void SaveSystem::Read() {
  saveData_ = SaveData{};
  const SaveFormat format = CurrentFormat();
  if (Exists(SaveFullPath())) ReadFileTable(format);
  if (saveData_.empty() && HasBackup()) ReadBackupTable(format);
  if (saveData_.empty()) {
    isFirstRun_ = true;
    saveData_ = SaveData{};
    eng::Log::Info("First run...");
  }
}

bool SaveSystem::ReadFileTable(SaveFormat format) {
  auto file = eng::files::ReadFile(SaveFullPath());
  if (!file) {
    eng::Log::Warning("Reading error: " + file.error);
    return false;
  }
  auto decoded = SaveDataCodec::Decode(file.bytes, format);
  if (!decoded.ok) {
    eng::Log::Warning("Reading error: '" + SaveFullPath().string() + "': " + decoded.error);
    return false;
  }
  ReportSkippedEntries(decoded, SaveFullPath().string());
  saveData_ = std::move(decoded.table);
  return true;
}

// A backup that does not decode counts as no backup at all.
void SaveSystem::ReadBackupTable(SaveFormat format) {
  const std::string key = SavePrefsBackupKey();
  const std::string source = "PlayerPrefs key '" + key + "'";
  const auto text = Base64::Decode(eng::PlayerPrefs::GetString(key));
  if (!text.bytes) {
    eng::Log::Warning("Reading error: the backup in " + source + " is not Base64: " + text.error);
    return;
  }
  auto decoded = SaveDataCodec::Decode(*text.bytes, format);
  if (!decoded.ok) {
    eng::Log::Warning("Reading error: the backup in " + source + ": " + decoded.error);
    return;
  }
  ReportSkippedEntries(decoded, source);
  saveData_ = std::move(decoded.table);
  eng::Log::Warning("Reading save data from PlayerPrefs...");
}

// --- writing -----------------------------------------------------------------------------

void SaveSystem::Write() {
  const auto encoded = SaveDataCodec::Encode(saveData_, CurrentFormat());
  if (!encoded.ok) {
    // Nothing to write: the file and the backup keep the last good table.
    eng::Log::Warning("Writing error: " + encoded.error);
    return;
  }
  if (auto failure = WriteFiles(encoded.bytes)) eng::Log::Warning("Writing error: " + *failure);
  // Stored whatever happened to the files; the caller flushes the preference store.
  eng::PlayerPrefs::SetString(SavePrefsBackupKey(), Base64::Encode(encoded.bytes));
}

// The save file, then each direct-writable entry; the first failure ends the rest.
std::optional<std::string> SaveSystem::WriteFiles(const std::vector<std::uint8_t>& bytes) {
  try {
    const std::optional<eng::files::FailureInjector> crash =
        writeCrash_ ? std::optional(eng::files::FailureInjector(*writeCrash_)) : std::nullopt;
    if (auto written = eng::files::WriteFileAtomically(SaveFullPath(), bytes, crash ? &*crash : nullptr); !written)
      return written.error;
    const auto folder = GetDirectWriteablePath("");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create the folder '" + folder.string() + "': " + error.message();
    for (const auto& [key, entry] : directWritableSaveData_) {
      const auto content = entry->GetByteArray();
      if (auto written = eng::files::WriteFileAtomically(GetDirectWriteablePath(key), content); !written)
        return written.error;
    }
  } catch (const std::exception& error) {
    return error.what();
  }
  return std::nullopt;
}

// --- maintenance -------------------------------------------------------------------------

bool SaveSystem::HasSave() { return Exists(SaveFullPath()); }

bool SaveSystem::HasBackup() { return eng::PlayerPrefs::HasKey(SavePrefsBackupKey()); }

void SaveSystem::DeleteSave() {
  const auto path = SaveFullPath();
  if (!Exists(path)) return;
  std::error_code error;
  const auto folder = GetDirectWriteablePath("");
  if (Exists(folder)) std::filesystem::remove_all(folder, error);
  if (!error) std::filesystem::remove(path, error);
  if (error) eng::Log::Warning("Deleting error: " + path.string() + " - " + error.message());
  if (!Exists(path)) eng::Log::Warning("Save deleted successfully: " + path.string());
}

void SaveSystem::DeleteBackup() {
  const std::string key = SavePrefsBackupKey();
  if (!eng::PlayerPrefs::HasKey(key)) return;
  eng::PlayerPrefs::DeleteKey(key);
  eng::PlayerPrefs::Save();
  if (!eng::PlayerPrefs::HasKey(key)) eng::Log::Warning("Backup deleted successfully: PlayerPrefs key =  " + key);
}

// --- lifecycle ---------------------------------------------------------------------------

void SaveSystem::Initialize() {
  BaseSystem::Initialize();
  StartPeriodicSave();
}

void SaveSystem::OnEnable() {
  // The store is usually started on demand by the app system before the engine has enabled
  // it, when it cannot run routines yet; the periodic save then starts here.
  if (isInitialized() && !periodicSave_.IsRunning()) StartPeriodicSave();
}

void SaveSystem::StartPeriodicSave() {
  if (!hibritSave_) return;
  StopCoroutine(periodicSave_);
  periodicSave_ = StartCoroutine(PeriodicSave());
}

eng::Routine SaveSystem::PeriodicSave() {
  for (;;) {
    co_await eng::Seconds{HIBRIT_SAVE_DURATION};
    SaveAll();
    Write();
    eng::PlayerPrefs::Save();
  }
}

void SaveSystem::OnApplicationPause(bool paused) {
  if (paused) {
    SaveAll();
    Write();
    eng::PlayerPrefs::Save();
    return;
  }
  if (isSessionFirstRead_) {
    isSessionFirstRead_ = false;
    return;
  }
  Read();
  LoadAll();
  StartPeriodicSave();
}

}  // namespace VelkGames::Systems::Save
