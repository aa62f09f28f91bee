#pragma once
// The save store: one in-memory table of keyed values, written whole to "Save.dat" in the
// persistent data folder and, Base64-encoded, to the preference store as a backup, at every
// application pause and every 90 seconds of game time; read back from the file (else the
// backup) at start-up and at every resume after the first. Entries that are raw files of
// their own (images) live in a second table and are written into the folder "DirectPath".
//
// A file that cannot be used whole is never simply lost: what it lacks (or holds in the
// wrong kind) comes from the backup where the backup has it, a file that cannot be read
// gives way to the backup whole, and every damaged copy is kept aside as
// "Save.dat.damaged" before anything can overwrite it.
//
// Systems never call it for their members: the system lifecycle hands each system to
// SaveDefaults, Load and Save. Code that keeps values by key (currency balances) uses
// Get, Set and SetDefault.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/routine/Routine.h"
#include "game/framework/BaseSystem.h"
#include "game/framework/TypeName.h"
#include "game/save/IDirectWritable.h"
#include "game/save/SaveFormat.h"
#include "game/save/SavedMembers.h"
#include "game/save/SavedValue.h"

namespace VelkGames::Systems::Save {

class SaveSystem final : public BaseSystem<SaveSystem> {
 public:
  static constexpr double HIBRIT_SAVE_DURATION = 90;
  static constexpr const char* SaveFileNameWithExtention = "Save.dat";
  static constexpr const char* DirectWritableFolderName = "DirectPath";
  // A save file (or backup) larger than this is damaged, not read: the game's table is a few
  // kilobytes, and reading a huge file whole could exhaust the phone's memory.
  static constexpr std::uint64_t kMaxSaveBytes = std::uint64_t{16} << 20;

  static std::filesystem::path SavePath();
  static std::filesystem::path SaveFullPath();
  static std::string SavePrefsBackupKey();
  // The direct-writable folder for the empty key, else the key's file in it.
  static std::filesystem::path GetDirectWriteablePath(std::string_view key);

  // hibritSave switches the periodic save on (the editor's setting).
  explicit SaveSystem(bool hibritSave = true) : hibritSave_(hibritSave) {}

  // Right after the app system, before every other system.
  int executionOrder() const override { return -998; }

  // The main table's value for the key; the default when the key is absent, or (with a
  // warning) when it holds a value of another kind.
  template <SavedKind T>
  T Get(std::string_view key, T defaultValue) const;
  // Stores the value under the key, replacing what was there. A double (or a record) that is
  // not a finite number is refused with a warning, and the old value kept: it could not be
  // written and read back.
  template <SavedKind T>
  void Set(std::string_view key, T value) {
    Store(key, SavedValue(std::move(value)));
  }
  // Direct-writable entries go to their own table (and file) instead. Keys that could name
  // a file outside the folder are refused with a warning.
  void Set(std::string_view key, std::shared_ptr<IDirectWritable> value);
  // Set, only when the main table has nothing under the key.
  template <SavedKind T>
  void SetDefault(std::string_view key, T value) {
    if (!saveData_.contains(key)) Set(key, std::move(value));
  }
  void SetDefault(std::string_view key, std::shared_ptr<IDirectWritable> value) { Set(key, std::move(value)); }
  // The entry from memory, else from its file (not kept in the table then). `value` is a
  // new, empty T unless an entry is found.
  template <class T>
  bool TryGetDirectWritable(std::string_view key, std::shared_ptr<T>& value);

  // The lifecycle's three hand-overs; each adds the savable to the list of savables.
  template <class T>
  void Load(T* target) {
    LoadSavable(target, FullTypeName<T>());
  }
  template <class T>
  void Save(T* source) {
    SaveSavable(source, FullTypeName<T>());
  }
  template <class T>
  void SaveDefaults(T* source) {
    SaveDefaultsOf(source, FullTypeName<T>());
  }
  using BaseSystem<SaveSystem>::Load;
  using BaseSystem<SaveSystem>::Save;

  void SaveAll();
  void LoadAll();
  void Read();
  void Write();
  // Everything, now: SaveAll, Write and the preference store's flush. False when neither the
  // file nor the preference store reached the disk, so this run's progress is not kept.
  bool SaveNow();
  // A SaveNow at the end of this frame, once whatever asked for it has settled (several asks
  // in one frame make one save). The game asks when a level is won or lost.
  void SaveSoon();

  void Initialize() override;

  static bool HasSave();
  static bool HasBackup();
  static void DeleteSave();
  static void DeleteBackup();

  bool isFirstRun() const { return isFirstRun_; }
  bool isSessionFirstRead() const { return isSessionFirstRead_; }
  bool hibritSave() const { return hibritSave_; }
  bool isPeriodicSaveRunning() const { return periodicSave_.IsRunning(); }
  // Whether the last save reached the disk (the file or the preference store); true before
  // the first.
  bool lastSaveReachedDisk() const { return lastSaveReachedDisk_; }
  const SaveData& saveData() const { return saveData_; }
  const std::map<std::string, std::shared_ptr<IDirectWritable>, std::less<>>& directWritableSaveData() const {
    return directWritableSaveData_;
  }

  // Makes the next writes of "Save.dat" stop dead after `step`, as a crash there would.
  void InjectWriteCrashForTests(std::optional<eng::files::WriteStep> step) { writeCrash_ = step; }

 protected:
  void OnEnable() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Store(std::string_view key, SavedValue value);
  void LoadSavable(ISavable* target, const std::string& typeName);
  void SaveSavable(ISavable* source, const std::string& typeName);
  void SaveDefaultsOf(ISavable* source, const std::string& typeName);
  SavedMembers MembersOf(ISavable& savable) const;

  SaveFormat CurrentFormat() const;
  std::optional<SaveData> ReadFileTable(SaveFormat format);
  std::optional<SaveData> ReadBackupTable(SaveFormat format);
  void FillMissingFromBackup(const SaveData& backup);
  void KeepFileAside(const std::string& why);
  void KeepReadFileCopyAside();
  void KeepBackupAside(const std::string& text);
  std::optional<SavedValue> FittedFromBackup(const SavedMembers::Member& member) const;
  struct WriteOutcome {
    bool fileWritten = false;
    bool backupStored = false;  // in the preference store's memory, not yet flushed
  };
  WriteOutcome WriteTable();
  bool WriteTheFile(const std::vector<std::uint8_t>& bytes);
  std::optional<std::string> WriteFiles(const std::vector<std::uint8_t>& bytes);
  std::optional<std::vector<std::uint8_t>> ReadDirectWritableFile(std::string_view key) const;

  void StartPeriodicSave();
  eng::Routine PeriodicSave();
  eng::Routine SaveAtEndOfFrame();

  SaveData saveData_;
  std::map<std::string, std::shared_ptr<IDirectWritable>, std::less<>> directWritableSaveData_;
  bool isFirstRun_ = false;
  bool isSessionFirstRead_ = true;
  bool hibritSave_ = true;
  eng::RoutineHandle periodicSave_;
  eng::RoutineHandle pendingSave_;
  std::optional<eng::files::WriteStep> writeCrash_;
  bool lastSaveReachedDisk_ = true;

  // What the last Read saw, for what is learnt only as members are loaded.
  SaveData backupTable_;               // the backup's own table, where a member can fall back
  std::vector<std::uint8_t> fileRead_; // the bytes the table came from, while the file may be replaced
  bool fileCopyKept_ = false;          // those bytes are kept aside already
  // A damaged file or backup that could not be kept aside is not overwritten either.
  bool holdFile_ = false;
  bool holdBackup_ = false;
};

template <SavedKind T>
T SaveSystem::Get(std::string_view key, T defaultValue) const {
  if (key.empty()) {
    eng::Log::Warning("Key is null or empty. Returning default value for requested type.");
    return defaultValue;
  }
  const auto it = saveData_.find(key);
  if (it == saveData_.end()) return defaultValue;
  if (auto stored = FittedTo<T>(it->second)) return *stored;
  if (const auto backup = backupTable_.find(key); backup != backupTable_.end()) {
    if (auto kept = FittedTo<T>(backup->second)) {
      eng::Log::Warning("The save entry '{0}' holds {1}, not {2}; returning the backup's value.", key,
                        SavedKindName(it->second), SavedKindName<T>());
      return *kept;
    }
  }
  eng::Log::Warning("The save entry '{0}' holds {1}, not {2}; returning the default value.", key,
                    SavedKindName(it->second), SavedKindName<T>());
  return defaultValue;
}

template <class T>
bool SaveSystem::TryGetDirectWritable(std::string_view key, std::shared_ptr<T>& value) {
  static_assert(std::is_base_of_v<IDirectWritable, T> && std::is_default_constructible_v<T>);
  value = std::make_shared<T>();
  if (const auto it = directWritableSaveData_.find(key); it != directWritableSaveData_.end()) {
    if (auto entry = std::dynamic_pointer_cast<T>(it->second)) {
      value = std::move(entry);
      return true;
    }
    eng::Log::Warning("The direct-writable entry '{0}' is not a {1}.", key, FullTypeName<T>());
    return false;
  }
  const auto bytes = ReadDirectWritableFile(key);
  if (!bytes || bytes->empty()) return false;
  value->SetWritable(*bytes);
  return true;
}

}  // namespace VelkGames::Systems::Save
