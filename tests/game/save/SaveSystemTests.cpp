// The save store: start-up reads, the backup, pauses and resumes, the periodic save, the
// direct-writable files, and what a crash in the middle of a write leaves behind.
#include <gmock/gmock.h>

#include "engine/base/Time.h"
#include "engine/platform/Files.h"
#include "game/save/Base64.h"
#include "game/save/SavableList.h"
#include "tests/game/save/SpineTestSupport.h"

namespace spine_test {
namespace {

using VelkGames::Systems::Save::Base64;
using VelkGames::Systems::Save::IDirectWritable;
using VelkGames::Systems::Save::SavableList;
using VelkGames::Systems::Save::SaveDataCodec;
using VelkGames::Systems::Save::SavedValue;

constexpr eng::LogType kInfo = eng::LogType::Log;

// What the previous run left: the progress system's members with values of its own.
SaveData EarlierRun(std::int32_t level = 3) {
  // Level, sound and gold differ from the values a fresh progress system starts with (1, true and
  // 0.0), so a member that was not loaded shows up in a comparison.
  return {
      {"Velk.Level.CurrentLevelNumber", level},
      {"Velk.Sound.IsSoundEnabled", false},
      {"Velk.Currency.Gold", 125.5},
      {"Velk.Score.Scores", SavedScores{10, 40}},
      {"Velk.Game.History", TypeStack({"VelkGames.Systems.GameStates.GameWonState"})},
  };
}

// The raw bytes of a direct-writable entry.
class Blob final : public IDirectWritable {
 public:
  Blob() = default;
  explicit Blob(std::string text) : bytes(text.begin(), text.end()) {}
  std::vector<std::uint8_t> GetByteArray() override { return bytes; }
  void SetWritable(const std::vector<std::uint8_t>& content) override { bytes = content; }
  std::string text() const { return {bytes.begin(), bytes.end()}; }
  std::vector<std::uint8_t> bytes;
};

// The helpers seed or read the stored data directly through the codec, without the store, so a
// test can check what the store wrote against an independent reading.
class SaveStoreTest : public SpineTest {
 protected:
  // Builds the backup the way the store keeps it: the encoded table as Base64 text under the
  // backup key. A failed ASSERT leaves just this helper, and the calling test goes on.
  void SeedBackup(const SaveData& table, SaveFormat format = SaveFormat::JSON) {
    const auto encoded = SaveDataCodec::Encode(table, format);
    ASSERT_TRUE(encoded.ok);
    eng::PlayerPrefs::SetString(SaveSystem::SavePrefsBackupKey(), Base64::Encode(encoded.bytes));
  }
  // The format has to be the one the file was written in. The check is an EXPECT because an ASSERT
  // cannot be used in a function that returns a value.
  SaveData FileTable(SaveFormat format = SaveFormat::JSON) const {
    const std::string text = ReadText(SaveFile());
    const auto decoded = SaveDataCodec::Decode(std::vector<std::uint8_t>(text.begin(), text.end()), format);
    EXPECT_TRUE(decoded.ok) << decoded.error;
    return decoded.table;
  }
  // The injected pause is followed by one frame, so the game has handled it by the time this
  // returns.
  void Pause() {
    backend.InjectPause(true);
    engine.Frame();
  }
  // This also works with no pause before it, and some tests call it that way to count resumes
  // without causing a save in between.
  void Resume() {
    backend.InjectPause(false);
    engine.Frame();
  }
  // Matches EarlierRun() with its default level of 3; a test that seeds another level cannot use
  // it.
  void ExpectLoadedFromEarlierRun(const ProgressSystem& progress) {
    EXPECT_EQ(progress.currentLevelNumber, 3);
    EXPECT_FALSE(progress.isSoundEnabled);
    EXPECT_EQ(progress.gold, 125.5);
    EXPECT_EQ(progress.savedScores, (SavedScores{10, 40}));
    EXPECT_EQ(progress.history.entries(), std::vector<std::string>{"VelkGames.Systems.GameStates.GameWonState"});
  }
};

TEST_F(SaveStoreTest, FirstLaunchKeepsDefaultsAndTheFirstPauseWritesEveryKeyAndTheBackup) {
  StartServices();
  ProgressSystem* progress = StartProgress();
  EXPECT_TRUE(log.Has(kInfo, "First run...")) << log.Dump();
  EXPECT_TRUE(store->isFirstRun());
  EXPECT_EQ(progress->currentLevelNumber, 1);
  // No data was found, so no load was applied and the post-load hook has not run.
  EXPECT_EQ(progress->postLoads, 0);
  EXPECT_FALSE(SaveSystem::HasSave());

  progress->currentLevelNumber = 5;
  progress->history.Push("VelkGames.Systems.GameStates.GameInitialState");
  // The members were changed directly, not through Set(), so the pause has to collect them from
  // the progress system before it writes.
  Pause();
  ASSERT_TRUE(SaveSystem::HasSave());
  const SaveData onDisk = FileTable();
  EXPECT_EQ(onDisk.at("Velk.Level.CurrentLevelNumber"), SavedValue(std::int32_t{5}));
  // Sound, gold and scores were not touched, yet they are in the file with their defaults: a save
  // holds every member, not just the changed ones.
  EXPECT_EQ(onDisk.at("Velk.Sound.IsSoundEnabled"), SavedValue(true));
  EXPECT_EQ(onDisk.at("Velk.Currency.Gold"), SavedValue(0.0));
  EXPECT_EQ(onDisk.at("Velk.Score.Scores"), SavedValue(SavedScores{}));
  EXPECT_EQ(onDisk.at("Velk.Game.History"), SavedValue(progress->history));
  EXPECT_EQ(progress->preSaves, 1);

  const std::string file = ReadText(SaveFile());
  // The backup is the exact bytes of the file in Base64. The key is spelled out here instead of
  // taken from SavePrefsBackupKey(), so renaming it fails this test; a renamed key would no longer
  // find backups stored earlier.
  EXPECT_EQ(eng::PlayerPrefs::GetString("Tavron_BACKUP"),
            Base64::Encode(std::vector<std::uint8_t>(file.begin(), file.end())));
  // The pause flushed the preference store: the backup is on disk, not only in memory.
  eng::PlayerPrefs::ResetForTests();
  EXPECT_TRUE(SaveSystem::HasBackup());
}

TEST_F(SaveStoreTest, AnEarlierRunsFileIsLoadedIntoEveryMember) {
  // The file has to be in place before StartServices(), because the store reads it during
  // start-up.
  SeedSaveFile(EarlierRun());
  StartServices();
  ProgressSystem* progress = StartProgress();
  EXPECT_FALSE(store->isFirstRun());
  ExpectLoadedFromEarlierRun(*progress);
  EXPECT_EQ(progress->postLoads, 1);
  EXPECT_EQ(log.CountOf(kWarning), 0u) << log.Dump();
}

TEST_F(SaveStoreTest, WithoutAFileTheBackupIsReadAndTheNextSaveWritesTheFileAgain) {
  SeedBackup(EarlierRun());
  StartServices();
  ProgressSystem* progress = StartProgress();
  EXPECT_TRUE(log.Has(kWarning, "Reading save data from PlayerPrefs...")) << log.Dump();
  ExpectLoadedFromEarlierRun(*progress);
  Pause();
  // The backup went into the members and from there into a new file, so equality shows that
  // nothing was lost or added on the way.
  EXPECT_EQ(FileTable(), EarlierRun());
}

TEST_F(SaveStoreTest, AFileThatGivesNoEntriesIsTreatedAsMissing) {
  StartServices();
  SeedBackup(EarlierRun());
  // All three decode without an error into an empty table, so the store falls back to the backup
  // because there are no entries, and no reading error is reported.
  for (const char* content : {"{}", "", "null"}) {
    SCOPED_TRACE(std::string("file content: '") + content + "'");
    WriteText(SaveFile(), content);
    log.Clear();
    store->Read();
    EXPECT_TRUE(log.Has(kWarning, "Reading save data from PlayerPrefs...")) << log.Dump();
    EXPECT_FALSE(log.HasPrefix(kWarning, "Reading error: ")) << log.Dump();
    EXPECT_EQ(store->saveData(), EarlierRun());
  }
}

TEST_F(SaveStoreTest, ACorruptFileIsReportedAndTheBackupIsRead) {
  // The text breaks off after the comma, so it fails to parse. Unlike an empty table, this must be
  // reported before the backup is used.
  WriteText(SaveFile(), "{\"Velk.Level.CurrentLevelNumber\": 3,");
  SeedBackup(EarlierRun());
  StartServices();
  ProgressSystem* progress = StartProgress();
  EXPECT_TRUE(log.HasPrefix(kWarning, "Reading error: ")) << log.Dump();
  EXPECT_TRUE(log.Has(kWarning, "Reading save data from PlayerPrefs..."));
  ExpectLoadedFromEarlierRun(*progress);
}

TEST_F(SaveStoreTest, ABackupThatDoesNotDecodeCountsAsNoBackup) {
  const std::string garbage = "not a table";
  // The two backups fail at different stages: the first is not Base64, the second decodes to bytes
  // that are no table.
  for (const std::string& backup :
       {std::string("@@not base64@@"), Base64::Encode(std::vector<std::uint8_t>(garbage.begin(), garbage.end()))}) {
    SCOPED_TRACE("backup: '" + backup + "'");
    eng::PlayerPrefs::SetString("Tavron_BACKUP", backup);
    log.Clear();
    // The first pass has no store yet and goes through start-up; the second calls Read() on the
    // running store. Both must end as a first run.
    if (!store) StartServices();
    else store->Read();
    EXPECT_TRUE(log.HasPrefix(kWarning, "Reading error: ")) << log.Dump();
    // This message belongs to a backup that gave entries, so it must stay away when the backup
    // could not be decoded.
    EXPECT_FALSE(log.Has(kWarning, "Reading save data from PlayerPrefs..."));
    EXPECT_TRUE(log.Has(kInfo, "First run..."));
    EXPECT_TRUE(store->saveData().empty());
  }
}

TEST_F(SaveStoreTest, AMemberNewerThanTheSaveGetsItsDefaultStoredAndKeepsIt) {
  SaveData older = EarlierRun();
  older.erase("Velk.Currency.Gold");
  SeedSaveFile(older);
  StartServices();
  ProgressSystem* progress = StartProgress();
  // The default goes into the store's table as well as staying in the member, so the key is there
  // for later reads and the next write.
  EXPECT_EQ(store->saveData().at("Velk.Currency.Gold"), SavedValue(0.0));
  EXPECT_EQ(progress->gold, 0.0);
  EXPECT_EQ(progress->currentLevelNumber, 3);
}

TEST_F(SaveStoreTest, AStoredValueOfAnotherKindIsReportedAndTheMemberKeepsItsValue) {
  SaveData odd = EarlierRun();
  // A boolean stands where an integer belongs, and a record where a double belongs. Neither is
  // converted: the load reports the key with the kind it found and goes on to the next member.
  odd["Velk.Level.CurrentLevelNumber"] = true;
  odd["Velk.Currency.Gold"] = SavedScores{7, 7};
  SeedSaveFile(odd);
  StartServices();
  ProgressSystem* progress = StartProgress();
  EXPECT_EQ(progress->currentLevelNumber, 1);
  EXPECT_EQ(progress->gold, 0.0);
  EXPECT_FALSE(progress->isSoundEnabled);  // the others still load
  EXPECT_TRUE(log.HasPrefix(kWarning, "Loading error: the save entry 'Velk.Level.CurrentLevelNumber' holds a boolean"))
      << log.Dump();
  EXPECT_TRUE(log.HasPrefix(kWarning, "Loading error: the save entry 'Velk.Currency.Gold' holds a SavedScores record"))
      << log.Dump();
}

TEST_F(SaveStoreTest, AProcessThatStartedWithoutDataNeverLoadsValues) {
  StartServices();
  ProgressSystem* progress = StartProgress();
  // The member goes 5, 9, 11 while the file goes 5, 9. The last resume reads 9 again, but the
  // member stays at 11 because this process started as a first run.
  progress->currentLevelNumber = 5;
  Pause();   // writes 5
  Resume();  // the first resume: nothing
  progress->currentLevelNumber = 9;
  Pause();
  Resume();  // re-reads the file, which holds 9, but applies nothing
  progress->currentLevelNumber = 11;
  Resume();
  EXPECT_EQ(progress->currentLevelNumber, 11);
  EXPECT_EQ(progress->postLoads, 0);
  // The table does follow the file, so here it holds 9 while the member holds 11.
  EXPECT_EQ(store->saveData().at("Velk.Level.CurrentLevelNumber"), SavedValue(std::int32_t{9}));
}

TEST_F(SaveStoreTest, TheFirstResumeChangesNothingAndTheSecondReReadsAndReApplies) {
  SeedSaveFile(EarlierRun(3));
  StartServices();
  ProgressSystem* progress = StartProgress();
  progress->currentLevelNumber = 7;
  Resume();
  // The first resume does no more than clear this flag; the cleared flag is what lets the next
  // resume read the file.
  EXPECT_FALSE(store->isSessionFirstRead());
  EXPECT_EQ(progress->currentLevelNumber, 7);
  EXPECT_EQ(progress->postLoads, 1);

  SeedSaveFile(EarlierRun(4));  // the file changed while the game was away
  Resume();
  // The 7 was never saved, so the re-read replaces it with the file's 4. Whatever is not written
  // before a resume is lost this way.
  EXPECT_EQ(progress->currentLevelNumber, 4);
  EXPECT_EQ(progress->postLoads, 2);
  EXPECT_TRUE(store->isPeriodicSaveRunning());
}

TEST_F(SaveStoreTest, KeyAndValueProblemsAreWarnedAndChangeNothing) {
  StartServices();
  // One good entry is stored first, so the size check at the end can show that none of the bad
  // calls added or removed anything.
  store->Set("Velk.Sound.IsSoundEnabled", true);
  log.Clear();
  EXPECT_EQ(store->Get("", std::int32_t{5}), 5);
  EXPECT_TRUE(log.Has(kWarning, "Key is null or empty. Returning default value for requested type."));
  store->Set("", std::int32_t{1});
  EXPECT_TRUE(log.Has(kWarning, "Key is null or empty"));
  // The pointer type selects the direct-writable overload; its null must be refused before it
  // enters that table.
  store->Set("Velk.Photo", std::shared_ptr<IDirectWritable>());
  EXPECT_TRUE(log.Has(kWarning, "Value is null"));
  EXPECT_TRUE(store->directWritableSaveData().empty());
  // The key exists but holds true. Get() does not turn that into 1; it warns and hands back the
  // caller's 3.
  EXPECT_EQ(store->Get("Velk.Sound.IsSoundEnabled", std::int32_t{3}), 3);
  EXPECT_TRUE(log.Has(kWarning, "The save entry 'Velk.Sound.IsSoundEnabled' holds a boolean, not an integer; returning "
                                "the default value."))
      << log.Dump();
  EXPECT_EQ(store->saveData().size(), 1u);
}

TEST_F(SaveStoreTest, SetDefaultStoresOnlyWhereTheKeyIsAbsent) {
  StartServices();
  store->SetDefault("Velk.Currency.Gold", 10.0);
  // The key already holds 10.0, so this 20.0 is ignored without a warning; Set() below does
  // replace it.
  store->SetDefault("Velk.Currency.Gold", 20.0);
  EXPECT_EQ(store->Get("Velk.Currency.Gold", 0.0), 10.0);
  store->Set("Velk.Currency.Gold", 30.0);
  EXPECT_EQ(store->Get("Velk.Currency.Gold", 0.0), 30.0);
}

TEST_F(SaveStoreTest, LoadingTheStoreItselfWithAnEmptyTableReadsWithoutTheDiskWarning) {
  SeedSaveFile(EarlierRun());
  StartServices();
  // A store that never started has an empty table and has not decided on a first run.
  auto* idle = eng::GameObject::Create("Idle");
  // The object is switched off before the component is added, which keeps the new store from
  // starting and reading the disk by itself.
  idle->SetActive(false);
  auto* other = idle->AddComponent<SaveSystem>(false);
  log.Clear();
  // The store is its own savable here. Its empty table is the expected state at this point, so it
  // reads the file without a warning.
  other->Load(other);
  EXPECT_FALSE(log.Has(kWarning, "Loading error: Save data is null, trying to read from disk.")) << log.Dump();
  EXPECT_EQ(other->saveData(), EarlierRun());

  // A new store is needed because the previous one now has a filled table. With another savable,
  // the same empty table is unexpected and is warned about.
  auto* third = idle->AddComponent<SaveSystem>(false);
  ProgressSystem* progress = StartProgress();
  log.Clear();
  third->Load(progress);
  EXPECT_TRUE(log.Has(kWarning, "Loading error: Save data is null, trying to read from disk.")) << log.Dump();
}

TEST_F(SaveStoreTest, NoneHandedToTheStoreIsWarnedWithTheTypeName) {
  StartServices();
  log.Clear();
  // The casts give the templates a type to work with; a bare nullptr has none, and the message
  // could not name it.
  store->Load(static_cast<ProgressSystem*>(nullptr));
  store->Save(static_cast<ProgressSystem*>(nullptr));
  store->SaveDefaults(static_cast<ProgressSystem*>(nullptr));
  // Load() prints the type name as it is written, Save() and SaveDefaults() print it in capitals.
  // The exact texts are checked.
  EXPECT_TRUE(log.Has(kWarning, "Loading error: spine_test.ProgressSystem is null.")) << log.Dump();
  EXPECT_TRUE(log.Has(kWarning, "Saving error: SPINE_TEST.PROGRESSSYSTEM is null.")) << log.Dump();
  EXPECT_TRUE(log.Has(kWarning, "Saving defaults error: SPINE_TEST.PROGRESSSYSTEM is null.")) << log.Dump();
}

TEST_F(SaveStoreTest, ADestroyedSavableLeavesTheListAndLaterSavesSkipIt) {
  SeedSaveFile(EarlierRun());
  StartServices();
  ProgressSystem* progress = StartProgress();
  ASSERT_TRUE(SavableList::Contains(progress));
  // The count is compared with its earlier value, not with a fixed number, because other systems
  // may be in the list too.
  const size_t before = SavableList::Count();
  eng::DestroyImmediate(progress->gameObject());
  EXPECT_FALSE(SavableList::Contains(progress));
  EXPECT_EQ(SavableList::Count(), before - 1);
  // Both calls walk the list, so a pointer left behind would be used here after its object is
  // gone.
  store->SaveAll();
  store->LoadAll();
}

TEST_F(SaveStoreTest, DirectWritableEntriesAreFilesInTheirOwnFolder) {
  StartServices();
  // An empty key gives the folder itself. The local name hides the fixture's folder, hence the
  // this-> below.
  const auto folder = SaveSystem::GetDirectWriteablePath("");
  EXPECT_EQ(folder, this->folder.path() / "DirectPath");
  EXPECT_EQ(SaveSystem::GetDirectWriteablePath("avatar"), folder / "avatar.dat");
  auto avatar = std::make_shared<Blob>("jpeg bytes");
  store->Set("avatar", avatar);
  // Direct-writable entries live in a table of their own, outside the save file, and reach the
  // disk at Write() and not at Set().
  EXPECT_FALSE(store->saveData().contains("avatar"));
  EXPECT_FALSE(std::filesystem::exists(folder));
  store->Write();
  EXPECT_EQ(ReadText(folder / "avatar.dat"), "jpeg bytes");

  std::shared_ptr<Blob> found;
  EXPECT_TRUE(store->TryGetDirectWritable("avatar", found));
  // An entry held in memory is returned as the same object, not as a copy read from its file.
  EXPECT_EQ(found, avatar);

  WriteText(folder / "photo.dat", "from disk");
  WriteText(folder / "blank.dat", "");
  // This key is not in memory, so its file is read into a new Blob. The lookup does not add it to
  // the table, and a later Write() therefore does not treat it as an entry.
  EXPECT_TRUE(store->TryGetDirectWritable("photo", found));
  EXPECT_EQ(found->text(), "from disk");
  EXPECT_FALSE(store->directWritableSaveData().contains("photo"));
  // An empty file counts as no entry, just like a missing one. In both cases the result is false
  // and the caller gets a fresh empty Blob, not the "from disk" content found before.
  for (const char* absent : {"blank", "missing"}) {
    EXPECT_FALSE(store->TryGetDirectWritable(absent, found)) << absent;
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->bytes.empty());
  }
}

TEST_F(SaveStoreTest, DirectWritableKeysThatCouldLeaveTheFolderAreRefused) {
  StartServices();
  // The length of 8 keeps the zero byte and the text after it in the key; without it the string
  // would end at "nul". The key of 201 characters is one over the limit.
  const std::string refused[] = {
      "../escape", "a/b", "/tmp/absolute", "a\\b", std::string("nul\0byte", 8), std::string(201, 'k'), "..",
  };
  for (const std::string& key : refused) {
    log.Clear();
    store->Set(key, std::make_shared<Blob>("x"));
    EXPECT_TRUE(log.HasPrefix(kWarning, "The direct-writable key '")) << key;
    std::shared_ptr<Blob> found;
    // Reading refuses the key as well as writing, so a bad key cannot reach a file from either
    // side.
    EXPECT_FALSE(store->TryGetDirectWritable(key, found));
  }
  EXPECT_TRUE(store->directWritableSaveData().empty());
  store->Write();
  // Write() creates the folder even when it has no entries to put there; is_empty() would throw if
  // the folder were missing.
  EXPECT_TRUE(std::filesystem::is_empty(SaveSystem::GetDirectWriteablePath("")));
  EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "escape.dat"));
  // 200 bytes is still a key.
  store->Set(std::string(200, 'k'), std::make_shared<Blob>("x"));
  EXPECT_EQ(store->directWritableSaveData().size(), 1u);
}

TEST_F(SaveStoreTest, DeleteSaveRemovesTheFileAndTheFolderAndTheNextWriteRecreatesIt) {
  StartServices();
  store->Set("Velk.Game.GamesWon", std::int32_t{2});
  store->Set("avatar", std::make_shared<Blob>("x"));
  store->Write();
  log.Clear();
  // DeleteSave() is static and works on the disk alone. The backup stays, which is why the Read()
  // below still finds the 2.
  SaveSystem::DeleteSave();
  EXPECT_FALSE(SaveSystem::HasSave());
  EXPECT_FALSE(std::filesystem::exists(SaveSystem::GetDirectWriteablePath("")));
  EXPECT_TRUE(log.Has(kWarning, "Save deleted successfully: " + SaveFile().string())) << log.Dump();
  EXPECT_TRUE(SaveSystem::HasBackup());

  store->Read();
  EXPECT_TRUE(log.Has(kWarning, "Reading save data from PlayerPrefs..."));
  EXPECT_EQ(store->Get("Velk.Game.GamesWon", std::int32_t{0}), 2);
  store->Write();
  EXPECT_EQ(FileTable().at("Velk.Game.GamesWon"), SavedValue(std::int32_t{2}));

  log.Clear();
  std::filesystem::remove(SaveFile());
  SaveSystem::DeleteSave();  // nothing to delete: no message
  EXPECT_EQ(log.CountOf(kWarning), 0u);
}

TEST_F(SaveStoreTest, DeleteBackupRemovesTheKeyAndSaysSo) {
  StartServices();
  // The table is empty here, but a write stores a backup all the same.
  store->Write();
  ASSERT_TRUE(SaveSystem::HasBackup());
  log.Clear();
  SaveSystem::DeleteBackup();
  EXPECT_FALSE(SaveSystem::HasBackup());
  EXPECT_TRUE(log.Has(kWarning, "Backup deleted successfully: PlayerPrefs key =  Tavron_BACKUP")) << log.Dump();
  eng::PlayerPrefs::ResetForTests();
  // With the memory copy dropped, the answer comes from the disk, so this shows that the deletion
  // was saved too.
  EXPECT_FALSE(SaveSystem::HasBackup());
}

// Whatever step of the replace the process dies at, the file on disk is a whole table: the
// old one before the rename, the new one after it.
TEST_F(SaveStoreTest, ACrashInTheMiddleOfAWriteLeavesTheOldOrTheNewSaveWhole) {
  // The flag tells which table must be on disk afterwards. The rename is the turning point: until
  // then the changes are in a temporary file, and the real one still holds level 3.
  const std::pair<eng::files::WriteStep, bool> steps[] = {
      {eng::files::WriteStep::AfterCreateTemp, false},
      {eng::files::WriteStep::AfterWriteTemp, false},
      {eng::files::WriteStep::AfterFlushTemp, false},
      {eng::files::WriteStep::AfterRename, true},
  };
  SeedSaveFile(EarlierRun(3));
  StartServices();
  for (const auto& [step, newSaveExpected] : steps) {
    SCOPED_TRACE(eng::files::WriteStepName(step));
    // Each pass starts again from level 3 in both file and table, since the pass before it may
    // have left either version behind.
    SeedSaveFile(EarlierRun(3));
    store->Read();
    store->Set("Velk.Level.CurrentLevelNumber", std::int32_t{8});
    // This has to be a copy, because the Read() below replaces the store's table.
    const SaveData newTable = store->saveData();

    log.Clear();
    store->InjectWriteCrashForTests(step);
    store->Write();
    // The crash point stays set until it is cleared.
    store->InjectWriteCrashForTests(std::nullopt);
    // The warning comes at every step, even after the rename, when the new file is already in
    // place.
    EXPECT_TRUE(log.HasPrefix(kWarning, "Writing error: ")) << log.Dump();
    EXPECT_TRUE(SaveSystem::HasBackup()) << "the backup is stored even when the file write fails";

    // A fresh start with only the file to go by.
    eng::PlayerPrefs::DeleteKey("Tavron_BACKUP");
    log.Clear();
    store->Read();
    EXPECT_FALSE(log.Has(kInfo, "First run...")) << log.Dump();
    EXPECT_FALSE(log.HasPrefix(kWarning, "Reading error: ")) << log.Dump();
    EXPECT_EQ(store->saveData(), newSaveExpected ? newTable : EarlierRun(3));
  }
}

TEST_F(SaveStoreTest, ThePeriodicSaveWritesEveryNinetySecondsOfGameTime) {
  // With frames of a quarter second, the limit of 1000 frames covers 250 seconds, more than any
  // wait below needs.
  backend.setFrameSeconds(0.25);
  StartServices();
  ProgressSystem* progress = StartProgress();
  progress->currentLevelNumber = 6;
  ASSERT_TRUE(store->isPeriodicSaveRunning());
  // Checking at 89.5 and at 90.5 brackets the save at 90 seconds and leaves room for the frames
  // spent on start-up.
  ASSERT_TRUE(engine.RunUntil([] { return eng::Time::time() >= 89.5; }, 1000));
  EXPECT_FALSE(SaveSystem::HasSave());
  ASSERT_TRUE(engine.RunUntil([] { return eng::Time::time() >= 90.5; }, 1000));
  ASSERT_TRUE(SaveSystem::HasSave());
  EXPECT_EQ(FileTable().at("Velk.Level.CurrentLevelNumber"), SavedValue(std::int32_t{6}));

  progress->currentLevelNumber = 7;
  // The file exists by now, so its presence proves nothing about the second save; the level
  // changing from 6 to 7 does.
  ASSERT_TRUE(engine.RunUntil([] { return eng::Time::time() >= 180.5; }, 1000));
  EXPECT_EQ(FileTable().at("Velk.Level.CurrentLevelNumber"), SavedValue(std::int32_t{7}));
}

TEST_F(SaveStoreTest, ThePeriodicSaveWaitsWhileTheTimeScaleIsZero) {
  backend.setFrameSeconds(0.25);
  StartServices();
  // Frames still pass, 500 of them at 0.25 seconds or 125 seconds in all, but scaled time stands
  // still and the 90 seconds never run out.
  eng::Time::setTimeScale(0);
  engine.RunFrames(500);  // over two minutes of real time
  EXPECT_FALSE(SaveSystem::HasSave());
}

TEST_F(SaveStoreTest, WithoutHibritSaveThereIsNoPeriodicSave) {
  backend.setFrameSeconds(0.25);
  StartServices(SaveFormat::JSON, /*hibritSave=*/false);
  EXPECT_FALSE(store->isPeriodicSaveRunning());
  // 400 frames at 0.25 seconds make 100 seconds, past the point where a periodic save would have
  // written.
  engine.RunFrames(400);
  EXPECT_FALSE(SaveSystem::HasSave());
}

TEST_F(SaveStoreTest, TheBinaryFormatReadsAndWritesCbor) {
  SeedSaveFile(EarlierRun(), SaveFormat::Binary);
  StartServices(SaveFormat::Binary);
  ProgressSystem* progress = StartProgress();
  ExpectLoadedFromEarlierRun(*progress);
  Pause();
  EXPECT_EQ(FileTable(SaveFormat::Binary), EarlierRun());
  // The top three bits of the first CBOR byte give its major type, and 5 means a map: five entries
  // start with 0xA5, or 165, and 165 >> 5 is 5. The cast matters because a signed char would make
  // the value negative.
  EXPECT_EQ(static_cast<unsigned char>(ReadText(SaveFile()).front()) >> 5, 5) << "a CBOR map";
}

TEST_F(SaveStoreTest, TheFormatIsAskedForAtEveryWrite) {
  StartServices(SaveFormat::JSON);
  store->Set("Velk.Game.IsNewUser", true);
  store->Write();
  EXPECT_EQ(ReadText(SaveFile()), R"({"Velk.Game.IsNewUser":true})");
  // The settings are swapped behind a running store, which is not told about it. The next write
  // must still come out in the new format, so the store cannot keep the one it started with.
  Velk::GetSystem<AppSystem>()->appSettings() = AppSettings(AppQuality::High, SaveFormat::Binary, eng::LogType::Log);
  store->Write();
  EXPECT_EQ(FileTable(SaveFormat::Binary).at("Velk.Game.IsNewUser"), SavedValue(true));
}

}  // namespace
}  // namespace spine_test
