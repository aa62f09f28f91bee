/*
 * Keeps the game's saved values in a table in memory and moves them between the savable objects,
 * the save file and a Base64 backup in PlayerPrefs. Saving collects the members of each savable
 * into the table, encodes it once and writes the same bytes to both places. Reading takes the file
 * first and uses the backup for whatever the file lacks or holds in a kind that does not fit.
 * Damaged data is put aside before a save may replace it; if that fails, a hold flag blocks the
 * overwrite until the next Read. Direct-writable entries travel separately, each in its own file.
 */
#include "game/save/SaveSystem.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/platform/Application.h"
#include "engine/routine/Awaitables.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/app/AppSystem.h"
#include "game/save/Base64.h"
#include "engine/platform/DamagedCopies.h"
#include "game/save/DirectWritableKey.h"
#include "game/save/SavableList.h"
#include "game/save/SaveDataCodec.h"

namespace VelkGames::Systems::Save {
namespace {

// The parameter is unsigned char because toupper is undefined for negative char values.
std::string Capitals(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return text;
}

// A path that cannot be examined counts as absent instead of throwing.
bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

void ReportSkippedEntries(const SaveDataCodec::Decoded& decoded, std::string_view source) {
  for (const auto& skipped : decoded.skipped) eng::Log::Warning("Reading error: {0} ({1})", skipped, source);
}

std::string Joined(const std::vector<std::string>& names) {
  std::string all;
  for (const auto& name : names) all += (all.empty() ? "" : ", ") + name;
  return all;
}

// Base64 takes 4 characters for 3 bytes.
constexpr std::uint64_t kMaxBackupText = SaveSystem::kMaxSaveBytes / 3 * 4 + 4;

}  // namespace

// --- names and paths ---------------------------------------------------------------------

std::filesystem::path SaveSystem::SavePath() { return eng::Application::persistentDataPath(); }

std::filesystem::path SaveSystem::SaveFullPath() { return SavePath() / SaveFileNameWithExtention; }

std::string SaveSystem::SavePrefsBackupKey() { return eng::Application::productName() + "_BACKUP"; }

// An empty key gives the folder itself. The key is not checked here, so callers pass it through
// DirectWritableKey::Problem first, as Set and ReadDirectWritableFile do.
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
  // Refused here because one such number could not be written as JSON; the value stored earlier
  // under the key stays.
  if (!IsFinite(value)) {
    eng::Log::Warning("The save entry '{0}' is not changed: {1} that is not a finite number cannot be saved.", key,
                      SavedKindName(value));
    return;
  }
  saveData_.insert_or_assign(std::string(key), std::move(value));
}

// Shares ownership of the entry and asks for its content only when the files are written, so a
// later change to the object still reaches the disk.
void SaveSystem::Set(std::string_view key, std::shared_ptr<IDirectWritable> value) {
  if (key.empty()) {
    eng::Log::Warning("Key is null or empty");
    return;
  }
  if (!value) {
    eng::Log::Warning("Value is null");
    return;
  }
  // Checked on entry, which is why WriteFiles can build paths from these keys without checking
  // again.
  if (auto problem = DirectWritableKey::Problem(key)) {
    eng::Log::Warning("The direct-writable key '{0}' is refused: {1}. Nothing is stored.", key, *problem);
    return;
  }
  directWritableSaveData_.insert_or_assign(std::string(key), std::move(value));
}

// Gives nothing for a refused key, a missing file and a failed read alike; a missing file is the
// one case without a warning.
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
  // Built afresh on each call, so the list matches what the savable declares at that moment.
  SavedMembers members;
  savable.DeclareSaved(members);
  return members;
}

// Copies stored values into the target's members, one key at a time. A key missing from the table,
// or a value that fits from neither file nor backup, leaves that member as it is.
void SaveSystem::LoadSavable(ISavable* target, const std::string& typeName) {
  if (!target) {
    eng::Log::Warning("Loading error: {0} is null.", typeName);
    return;
  }
  // Registered before any early return, so that SaveAll reaches the object even when there is
  // nothing to load.
  SavableList::Add(target);
  // On a first run the members keep their starting values and PostLoad is not called.
  if (isFirstRun_) return;
  if (saveData_.empty()) {
    // Loading the store itself with an empty table brings no warning; it still leads to the read
    // below.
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
    if (auto fitted = FittedToMember(member.field, stored->second)) {
      Assign(member.field, *fitted);
      // The table is changed along with the member, so the next save has the kind the member
      // expects even if the savable is not saved again.
      stored->second = std::move(*fitted);  // written back in the member's own kind
      continue;
    }
    // The file's value is of the wrong kind; the backup may still hold one that fits.
    if (auto kept = FittedFromBackup(member)) {
      eng::Log::Warning("Loading error: the save entry '{0}' holds {1}, but {2} keeps {3} there; the backup's value is used.",
                        member.key, SavedKindName(stored->second), typeName, KindOf(member.field));
      // The backup's value is about to replace the file's in the table, and the next write would
      // then erase the original from the file.
      KeepReadFileCopyAside();
      Assign(member.field, *kept);
      stored->second = std::move(*kept);
      continue;
    }
    eng::Log::Warning("Loading error: the save entry '{0}' holds {1}, but {2} keeps {3} there; the member keeps its value.",
                      member.key, SavedKindName(stored->second), typeName, KindOf(member.field));
  }
  // Runs once after the loop, when each member has either its loaded value or the one it kept.
  target->PostLoad();
}

// Looks in the backup as it was at the last Read, not in PlayerPrefs, which later saves may have
// changed.
std::optional<SavedValue> SaveSystem::FittedFromBackup(const SavedMembers::Member& member) const {
  const auto kept = backupTable_.find(member.key);
  if (kept == backupTable_.end()) return std::nullopt;
  return FittedToMember(member.field, kept->second);
}

// Updates the table in memory only; WriteTable is what puts it on disk.
void SaveSystem::SaveSavable(ISavable* source, const std::string& typeName) {
  if (!source) {
    eng::Log::Warning("Saving error: " + Capitals(typeName) + " is null.");
    return;
  }
  SavableList::Add(source);
  // Must come before the members are read, so that values the savable prepares here are the ones
  // stored.
  source->PreSave();
  const SavedMembers members = MembersOf(*source);
  for (const auto& member : members.members()) Store(member.key, ValueOf(member.field));
}

// Adds the current member values for keys the table lacks and leaves existing entries alone.
// Unlike SaveSavable it does not call PreSave.
void SaveSystem::SaveDefaultsOf(ISavable* source, const std::string& typeName) {
  if (!source) {
    eng::Log::Warning("Saving defaults error: " + Capitals(typeName) + " is null.");
    return;
  }
  SavableList::Add(source);
  // Without this read, values already on disk would look missing and the defaults would take their
  // place.
  if (saveData_.empty()) Read();
  const SavedMembers members = MembersOf(*source);
  for (const auto& member : members.members())
    if (!saveData_.contains(member.key)) Store(member.key, ValueOf(member.field));
}

void SaveSystem::SaveAll() {
  // The walk goes over a copy, and the second check leaves out a savable that an earlier one's
  // Save caused to leave the list.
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

// Replaces the whole table with what is stored, so changes in memory that were not written are
// lost. The file is read before the backup, and a first run is declared only when both give
// nothing.
void SaveSystem::Read() {
  saveData_ = SaveData{};
  backupTable_ = SaveData{};
  fileRead_.clear();
  fileCopyKept_ = false;
  // The holds are decided anew for each read: the steps below set them again if damaged data still
  // cannot be put aside.
  holdFile_ = holdBackup_ = false;
  const SaveFormat format = CurrentFormat();
  std::optional<SaveData> fileTable;
  if (Exists(SaveFullPath())) fileTable = ReadFileTable(format);
  // Read even when the file is good, because single missing or unfitting entries are taken from it
  // later.
  const std::optional<SaveData> backup = HasBackup() ? ReadBackupTable(format) : std::nullopt;
  if (fileTable) saveData_ = std::move(*fileTable);
  if (backup) {
    backupTable_ = *backup;
    // The file gave no entries, so the backup is taken whole; there is nothing to merge.
    if (saveData_.empty() && !backup->empty()) {
      saveData_ = *backup;
      eng::Log::Warning("Reading save data from PlayerPrefs...");
    } else {
      FillMissingFromBackup(*backup);
    }
  }
  if (saveData_.empty()) {
    isFirstRun_ = true;
    saveData_ = SaveData{};
    eng::Log::Info("First run...");
  }
}

// Keys are never taken out of the table, so a key the backup has and the file lacks was lost
// from the file (a hand edit, another program, a bad disk), not dropped on purpose. A file
// that holds none of the game's entries thus gives way to the backup entry by entry, and a
// backup that holds junk takes nothing from a good file.
void SaveSystem::FillMissingFromBackup(const SaveData& backup) {
  std::vector<std::string> filled;
  // try_emplace leaves existing keys untouched: with A in the file and A and B in the backup, A
  // keeps the file's value and B is added.
  for (const auto& [key, value] : backup)
    if (saveData_.try_emplace(key, value).second) filled.push_back(key);
  if (filled.empty()) return;
  eng::Log::Warning("Reading error: '{0}' lacks {1} saved entries; they are taken from the backup: {2}",
                    SaveFullPath().string(), filled.size(), Joined(filled));
  // The next save writes the merged table over the file, so its present state is copied first.
  KeepReadFileCopyAside();
}

std::optional<SaveData> SaveSystem::ReadFileTable(SaveFormat format) {
  // The size limit is passed to the read, and any failure, too large a file included, ends in
  // KeepFileAside.
  auto file = eng::files::ReadFile(SaveFullPath(), kMaxSaveBytes);
  if (!file) {
    KeepFileAside(file.error);
    return std::nullopt;
  }
  auto decoded = SaveDataCodec::Decode(file.bytes, format);
  if (!decoded.ok) {
    KeepFileAside(decoded.error);
    return std::nullopt;
  }
  ReportSkippedEntries(decoded, SaveFullPath().string());
  // Stored before the next line, since KeepReadFileCopyAside does nothing while these bytes are
  // empty.
  fileRead_ = std::move(file.bytes);
  // The left-out entries are not in the table, so the next save would drop them from the file for
  // good.
  if (!decoded.skipped.empty()) KeepReadFileCopyAside();
  return std::move(decoded.table);
}

// A file that gives nothing is moved out of the way whole: the next save writes a good one,
// and the damaged bytes stay on disk for whoever wants them back.
void SaveSystem::KeepFileAside(const std::string& why) {
  const auto path = SaveFullPath();
  const auto kept = eng::DamagedCopies::MoveAside(path);
  if (kept.ok) {
    eng::Log::Warning("Reading error: '{0}': {1}; it is kept as '{2}'.", path.string(), why, kept.path.string());
    return;
  }
  // WriteTheFile refuses to replace the file while this is set.
  holdFile_ = true;
  eng::Log::Warning("Reading error: '{0}': {1}; it could not be kept aside ({2}), so it will not be overwritten.",
                    path.string(), why, kept.error);
}

// A file used only in part stays in place (it is the best copy there is), and a copy of it
// is kept before the next save replaces it.
void SaveSystem::KeepReadFileCopyAside() {
  // One copy for each Read is enough, however many entries turn out bad. With no file read there
  // is nothing to copy.
  if (fileCopyKept_ || fileRead_.empty()) return;
  // Copies the bytes held from the read and not the file on disk, which a save may have replaced
  // since.
  const auto kept = eng::DamagedCopies::CopyAside(SaveFullPath(), fileRead_);
  if (kept.ok) {
    fileCopyKept_ = true;
    eng::Log::Warning("A copy of '{0}' as it was read is kept as '{1}'.", SaveFullPath().string(), kept.path.string());
    return;
  }
  holdFile_ = true;
  eng::Log::Warning("A copy of '{0}' could not be kept ({1}), so it will not be overwritten.", SaveFullPath().string(),
                    kept.error);
}

// A backup that does not decode counts as no backup at all; its text is kept in a file
// before the next save stores a new one.
std::optional<SaveData> SaveSystem::ReadBackupTable(SaveFormat format) {
  const std::string key = SavePrefsBackupKey();
  const std::string source = "PlayerPrefs key '" + key + "'";
  const std::string stored = eng::PlayerPrefs::GetString(key);
  // Shared ending of the refusals below: warn, keep the stored text, return no table.
  const auto refuse = [&](const std::string& why) -> std::optional<SaveData> {
    eng::Log::Warning("Reading error: the backup in " + source + " " + why);
    KeepBackupAside(stored);
    return std::nullopt;
  };
  // Checked on the text, so an oversized backup is refused before any memory is spent on decoding
  // it.
  if (stored.size() > kMaxBackupText)
    return refuse("is larger than the limit of " + std::to_string(kMaxSaveBytes) + " bytes");
  const auto text = Base64::Decode(stored);
  if (!text.bytes) return refuse("is not Base64: " + text.error);
  auto decoded = SaveDataCodec::Decode(*text.bytes, format);
  if (!decoded.ok) return refuse(": " + decoded.error);
  // Skipped entries here are only reported; the backup still counts as readable and no copy of its
  // text is made.
  ReportSkippedEntries(decoded, source);
  return std::move(decoded.table);
}

void SaveSystem::KeepBackupAside(const std::string& text) {
  // The backup has no file of its own, so its key in the save folder names the path the copy is
  // made for.
  const auto name = SavePath() / SavePrefsBackupKey();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto kept = eng::DamagedCopies::CopyAside(name, std::span(bytes, text.size()));
  if (kept.ok) {
    eng::Log::Warning("The damaged backup is kept as '{0}'.", kept.path.string());
    return;
  }
  // From here on WriteTable leaves the stored backup alone and still writes the file.
  holdBackup_ = true;
  eng::Log::Warning("The damaged backup could not be kept aside ({0}), so it will not be overwritten.", kept.error);
}

// --- writing -----------------------------------------------------------------------------

void SaveSystem::Write() { WriteTable(); }

// Reports file and backup separately, so that SaveNow can tell whether either reached the disk.
SaveSystem::WriteOutcome SaveSystem::WriteTable() {
  const auto encoded = SaveDataCodec::Encode(saveData_, CurrentFormat());
  if (!encoded.ok) {
    // Nothing to write: the file and the backup keep the last good table.
    eng::Log::Warning("Writing error: " + encoded.error);
    return {};
  }
  WriteOutcome outcome;
  // The file goes first, and its failure does not stop the backup from being stored.
  outcome.fileWritten = WriteTheFile(encoded.bytes);
  // Stored whatever happened to the files; the caller flushes the preference store.
  if (holdBackup_) {
    eng::Log::Warning("Writing error: the backup is not replaced: the damaged one could not be kept aside.");
  } else {
    eng::PlayerPrefs::SetString(SavePrefsBackupKey(), Base64::Encode(encoded.bytes));
    outcome.backupStored = true;
  }
  return outcome;
}

bool SaveSystem::WriteTheFile(const std::vector<std::uint8_t>& bytes) {
  // The direct-writable entries are held back too, since WriteFiles is not reached.
  if (holdFile_) {
    eng::Log::Warning("Writing error: '" + SaveFullPath().string() +
                      "' is not replaced: the damaged one could not be kept aside.");
    return false;
  }
  if (auto failure = WriteFiles(bytes)) {
    eng::Log::Warning("Writing error: " + *failure);
    return false;
  }
  return true;
}

// The full save in its needed order: collect from the savables, write, then flush the preferences
// that hold the backup.
bool SaveSystem::SaveNow() {
  SaveAll();
  const WriteOutcome outcome = WriteTable();
  const bool flushed = eng::PlayerPrefs::Save();
  // One lasting copy is enough: a failed file with a stored and flushed backup counts as saved,
  // while a stored backup whose flush failed does not.
  lastSaveReachedDisk_ = outcome.fileWritten || (outcome.backupStored && flushed);
  return lastSaveReachedDisk_;
}

void SaveSystem::SaveSoon() {
  // Several requests in one frame share the save that is already pending.
  if (!isInitialized() || pendingSave_.IsRunning()) return;
  if (!isActiveAndEnabled()) {
    SaveNow();  // no frame to wait for
    return;
  }
  pendingSave_ = StartCoroutine(SaveAtEndOfFrame());
}

eng::Routine SaveSystem::SaveAtEndOfFrame() {
  // Changes made later in the same frame are thus part of the save.
  co_await eng::EndOfFrame{};
  SaveNow();
}

// The save file, then each direct-writable entry; the first failure ends the rest.
std::optional<std::string> SaveSystem::WriteFiles(const std::vector<std::uint8_t>& bytes) {
  try {
    // Exists only when a crash setting is present and applies to the save file alone, not to the
    // entries after it.
    const std::optional<eng::files::FailureInjector> crash =
        writeCrash_ ? std::optional(eng::files::FailureInjector(*writeCrash_)) : std::nullopt;
    if (auto written = eng::files::WriteFileAtomically(SaveFullPath(), bytes, crash ? &*crash : nullptr); !written)
      return written.error;
    // The folder must exist before the entries are written, and creating one that is already there
    // is not an error.
    const auto folder = GetDirectWriteablePath("");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create the folder '" + folder.string() + "': " + error.message();
    for (const auto& [key, entry] : directWritableSaveData_) {
      // An exception thrown by an entry is turned into the returned error below. By then the save
      // file has been written, but WriteTheFile reports the whole step as failed.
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

// Removes the entries' folder first and the save file only if that worked, so a failure leaves the
// save file in place. The table in memory is untouched, and a later save would write the file
// again.
void SaveSystem::DeleteSave() {
  const auto path = SaveFullPath();
  if (!Exists(path)) return;
  std::error_code error;
  const auto folder = GetDirectWriteablePath("");
  if (Exists(folder)) std::filesystem::remove_all(folder, error);
  if (!error) std::filesystem::remove(path, error);
  if (error) eng::Log::Warning("Deleting error: " + path.string() + " - " + error.message());
  // Looks at the disk again, so success is logged from what is there.
  if (!Exists(path)) eng::Log::Warning("Save deleted successfully: " + path.string());
}

void SaveSystem::DeleteBackup() {
  const std::string key = SavePrefsBackupKey();
  if (!eng::PlayerPrefs::HasKey(key)) return;
  eng::PlayerPrefs::DeleteKey(key);
  // Flushed at once, so the removal does not wait for the next save.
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
  // Stopping the earlier routine keeps a single one running and starts the waiting time over.
  StopCoroutine(periodicSave_);
  periodicSave_ = StartCoroutine(PeriodicSave());
}

eng::Routine SaveSystem::PeriodicSave() {
  for (;;) {
    // The wait comes first, so starting the routine does not itself cause a save.
    co_await eng::Seconds{HIBRIT_SAVE_DURATION};
    SaveNow();
  }
}

// Pausing saves at once, because a paused app may be ended without another call. Resuming reads
// the stored data again and loads it into the savables.
void SaveSystem::OnApplicationPause(bool paused) {
  if (!isInitialized()) return;  // a refused second store holds nothing to save
  if (paused) {
    SaveNow();
    return;
  }
  // The first call with paused false just clears this flag, so the table is not read again then.
  if (isSessionFirstRead_) {
    isSessionFirstRead_ = false;
    return;
  }
  // Read must come before LoadAll, which copies from the table into the members; the periodic wait
  // then starts afresh.
  Read();
  LoadAll();
  StartPeriodicSave();
}

}  // namespace VelkGames::Systems::Save
