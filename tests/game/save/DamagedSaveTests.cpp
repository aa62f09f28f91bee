// Damaged saves: whatever state the save file and its backup are found in, the game starts at
// the best progress either copy holds, says what was wrong, and destroys nothing: a copy it
// cannot use is kept aside before the next save could overwrite it.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "game/save/Base64.h"
#include "engine/platform/DamagedCopies.h"
#include "tests/game/save/SpineTestSupport.h"

namespace spine_test {
namespace {

namespace fs = std::filesystem;
using VelkGames::Systems::Save::Base64;
using eng::DamagedCopies;
using VelkGames::Systems::Save::SaveDataCodec;
using VelkGames::Systems::Save::SavedValue;


// A table with five entries, the number the "lacks ... saved entries" warnings are counted from.
// The default gold of 125.5 is exact in binary, so it can be compared with == after a trip through
// the text.
SaveData Progress(std::int32_t level, double gold = 125.5) {
  return {
      {"Velk.Level.CurrentLevelNumber", level},
      {"Velk.Sound.IsSoundEnabled", false},
      {"Velk.Currency.Gold", gold},
      {"Velk.Score.Scores", SavedScores{10, 40}},
      {"Velk.Game.History", TypeStack({"VelkGames.Systems.GameStates.GameWonState"})},
  };
}

std::string Json(const SaveData& table) {
  const auto encoded = SaveDataCodec::Encode(table, SaveFormat::JSON);
  return std::string(encoded.bytes.begin(), encoded.bytes.end());
}

// The backup is the same JSON as the file, wrapped in Base64 because the preferences hold it as a
// string.
std::string BackupText(const std::string& bytes) {
  return Base64::Encode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// Makes a folder refuse writes, also to root where the file system allows (the immutable
// flag); says so when it cannot, so the test is skipped rather than passing for nothing.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
    ::chmod(folder_.c_str(), 0555);
    // The mode bits are enough for an ordinary user. Root may write regardless of them, so the
    // immutable flag is tried only when the probe still succeeds.
    if (!Writable()) return;
    immutable_ = std::system(("chattr +i '" + folder_.string() + "' 2>/dev/null").c_str()) == 0;
  }
  // The flag has to go before the mode is put back, because an immutable folder refuses chmod too.
  // Both must be undone before the fixture can delete the folder.
  ~ReadOnlyFolder() {
    if (immutable_) std::system(("chattr -i '" + folder_.string() + "' 2>/dev/null").c_str());
    ::chmod(folder_.c_str(), 0755);
  }
  // A copy would lift the protection when it is destroyed, while the other object still counts on
  // it.
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  // Really creates a file, since the mode bits do not tell what root may do, and removes it again.
  bool Writable() const {
    const fs::path probe = folder_ / "probe";
    std::FILE* file = std::fopen(probe.c_str(), "w");
    if (!file) return false;
    std::fclose(file);
    ::unlink(probe.c_str());
    return true;
  }

 private:
  fs::path folder_;
  bool immutable_ = false;
};

// Declared ahead because the cases take the fixture by reference before it is defined.
class SaveDamageTest;

// One way to find the save: what the file and the backup hold, where the game must start,
// what it must say, and what must be kept aside.
struct DamagedCase {
  const char* name;
  // Runs before the services start and puts the file and the backup in place.
  std::function<void(SaveDamageTest&)> plant;
  std::int32_t startLevel;
  double startGold;
  // An empty text means that no warning is looked for.
  const char* says;                      // a warning that contains this is logged
  // nullopt here and in keptBackup means that the copy is not checked, not that there must be
  // none.
  std::optional<std::string> keptFile;   // "Save.dat.damaged" then holds exactly this
  std::optional<std::string> keptBackup; // "Tavron_BACKUP.damaged" then holds exactly this
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

// The fixture for every test here. The using declarations make two members of the base public,
// because the plant functions are lambdas outside the class.
class SaveDamageTest : public SpineTest {
 public:
  using SpineTest::SaveFile;
  using SpineTest::WriteText;
  void SetFile(const std::string& bytes) { WriteText(SaveFile(), bytes); }
  void SetBackup(const std::string& text) {
    eng::PlayerPrefs::SetString("Tavron_BACKUP", text);
    ASSERT_TRUE(eng::PlayerPrefs::Save());
    eng::PlayerPrefs::ResetForTests();  // read back from disk at start, as a new run does
  }
  void SetBackupTable(const SaveData& table) { SetBackup(BackupText(Json(table))); }
  // Copies are numbered from 1. The backup's copy is also a file in the save folder, named after
  // its preferences key.
  fs::path Kept(const std::string& name, int n = 1) const {
    return DamagedCopies::CopyName(folder.path() / name, n);
  }
  bool HasWarningWith(const std::string& part) const {
    const std::string all = log.Dump();
    return all.find("warning: ") != std::string::npos && all.find(part) != std::string::npos;
  }
  // Decodes the file with the codec directly, so the result shows what is on disk and not what the
  // store holds in memory.
  SaveData DiskTable() const {
    const std::string text = ReadText(SaveFile());
    return SaveDataCodec::Decode(std::vector<std::uint8_t>(text.begin(), text.end()), SaveFormat::JSON).table;
  }
  // Forgets the loaded preferences first, so the text comes from disk. A backup that is not Base64
  // gives an empty table.
  SaveData BackupTable() {
    eng::PlayerPrefs::ResetForTests();
    const auto bytes = Base64::Decode(eng::PlayerPrefs::GetString("Tavron_BACKUP")).bytes;
    if (!bytes) return {};
    return SaveDataCodec::Decode(*bytes, SaveFormat::JSON).table;
  }
};

// Adds the case parameter to the fixture; the TEST_F tests further down use SaveDamageTest without
// one.
class DamagedSaveTest : public SaveDamageTest, public ::testing::WithParamInterface<DamagedCase> {};

// The first 40 bytes cut the JSON off before its end. This string and kRandom must stay above
// kCases: objects in one file are initialised in order, and the cases copy them.
const std::string kTruncated = Json(Progress(30)).substr(0, 40);
constexpr char kRandomBytes[] = "\x8f\x01\xfe\x00\x42\x99\x13\x37garbage\xff";
// The length is given explicitly because the bytes include a zero, at which a plain C string would
// stop. The 1 taken off is the terminator.
const std::string kRandom(kRandomBytes, sizeof kRandomBytes - 1);

const DamagedCase kCases[] = {
    {"a table of foreign keys, backup at 3",
     [](auto& t) {
       // Not one of the five known keys is present, hence "lacks 5". The text is valid JSON all
       // the same, so finding the damage takes a look at the keys.
       t.SetFile(R"({"foo":1})");
       t.SetBackupTable(Progress(3));
     },
     3, 125.5, "lacks 5 saved entries", R"({"foo":1})", std::nullopt},
    {"a good file beside a backup of foreign keys",
     [](auto& t) {
       t.SetFile(Json(Progress(21)));
       t.SetBackupTable({{"Velk.Game.IsNewUserX", true}});
     },
     21, 125.5, "", std::nullopt, std::nullopt},
    {"not a table at all, backup at 3",
     [](auto& t) {
       t.SetFile("[1,2,3]");
       t.SetBackupTable(Progress(3));
     },
     3, 125.5, "not a save table", "[1,2,3]", std::nullopt},
    {"wrong kinds: the level as text and the gold as a boolean, backup at 3",
     [](auto& t) {
       // find returns the first match, and the scores hold a 40 as well, so this edit relies on
       // the level coming before them in the encoded text. Each of the two spoilt entries is then
       // taken from the backup on its own.
       std::string file = Json(Progress(40, 0));
       file.replace(file.find("40"), 2, "\"40\"");
       file.replace(file.find("0.0"), 3, "true");
       t.SetFile(file);
       t.SetBackupTable(Progress(3));
     },
     3, 125.5, "taken from the backup", std::nullopt, std::nullopt},
    {"the level as a whole-number double, no backup",
     [](auto& t) {
       std::string file = Json(Progress(13));
       file.replace(file.find("13"), 2, "13.0");
       t.SetFile(file);
     },
     13, 125.5, "", std::nullopt, std::nullopt},
    {"the gold as a whole number written without a point, no backup",
     [](auto& t) {
       std::string file = Json(Progress(13, 250));
       file.replace(file.find("250.0"), 5, "250");
       t.SetFile(file);
     },
     13, 250, "", std::nullopt, std::nullopt},
    {"the file holds the level only, backup at 3 holds the rest",
     [](auto& t) {
       // The copies are merged entry by entry: the level 17 comes from the file and the other four
       // entries from the backup. Gold of 99 instead of the usual 125.5 shows which copy it came
       // from.
       t.SetFile(R"({"Velk.Level.CurrentLevelNumber":17})");
       t.SetBackupTable(Progress(3, 99));
     },
     17, 99, "lacks 4 saved entries", R"({"Velk.Level.CurrentLevelNumber":17})", std::nullopt},
    {"truncated, backup at 20",
     [](auto& t) {
       t.SetFile(kTruncated);
       t.SetBackupTable(Progress(20));
     },
     20, 125.5, "is kept as", kTruncated, std::nullopt},
    {"empty, backup at 3",
     [](auto& t) {
       t.SetFile("");
       t.SetBackupTable(Progress(3));
     },
     3, 125.5, "Reading save data from PlayerPrefs...", std::nullopt, std::nullopt},
    {"random bytes, backup at 3",
     [](auto& t) {
       t.SetFile(kRandom);
       t.SetBackupTable(Progress(3));
     },
     3, 125.5, "not a save table", kRandom, std::nullopt},
    {"oversized, backup at 3",
     [](auto& t) {
       t.SetFile(Json(Progress(50)));
       // truncate can also lengthen a file: 17 << 20 is 17825792 bytes, above the limit of
       // 16777216. The JSON at its start is good and says level 50, so starting at 3 shows that
       // the file was refused for its size.
       ASSERT_EQ(::truncate(t.SaveFile().c_str(), (17 << 20)), 0);
       t.SetBackupTable(Progress(3));
     },
     3, 125.5, "larger than the limit of 16777216 bytes", std::nullopt, std::nullopt},
    {"a folder in its place, backup at 3",
     [](auto& t) {
       fs::create_directory(t.SaveFile());
       t.WriteText(t.SaveFile() / "something.txt", "kept");
       t.SetBackupTable(Progress(3));
     },
     3, 125.5, "it is a folder", std::nullopt, std::nullopt},
    {"both copies damaged",
     [](auto& t) {
       // With nothing usable in either copy the game starts at level 1 with no gold, and both
       // copies are kept.
       t.SetFile(kTruncated);
       t.SetBackup("@@not base64@@");
     },
     1, 0, "is not Base64", kTruncated, "@@not base64@@"},
    {"the file is good, the backup is not",
     [](auto& t) {
       t.SetFile(Json(Progress(8)));
       // This backup is valid Base64 whose content is not a table. What is kept is the Base64 text
       // as it was found, not the decoded bytes.
       t.SetBackup(BackupText("not a table"));
     },
     8, 125.5, "the backup in PlayerPrefs key 'Tavron_BACKUP'", std::nullopt, BackupText("not a table")},
};

TEST_P(DamagedSaveTest, StartsAtTheBestProgressSaysWhatIsWrongAndLosesNothing) {
  const DamagedCase& c = GetParam();
  // Must come before StartServices, since the copies are read at the start.
  c.plant(*this);
  StartServices();
  ProgressSystem* progress = StartProgress();
  EXPECT_EQ(progress->currentLevelNumber, c.startLevel) << log.Dump();
  EXPECT_EQ(progress->gold, c.startGold) << log.Dump();
  if (*c.says) {
    EXPECT_TRUE(HasWarningWith(c.says)) << log.Dump();
  }
  if (c.keptFile) {
    EXPECT_EQ(ReadText(Kept("Save.dat")), *c.keptFile);
  }
  if (c.keptBackup) {
    EXPECT_EQ(ReadText(Kept("Tavron_BACKUP")), *c.keptBackup);
  }

  // The next save writes a good file and backup with that progress, and leaves the kept
  // copies alone.
  backend.InjectPause(true);
  // The pause is taken up in the next frame and makes the game save, without a direct call to the
  // store.
  engine.Frame();
  ASSERT_TRUE(fs::is_regular_file(SaveFile()));
  EXPECT_EQ(DiskTable().at("Velk.Level.CurrentLevelNumber"), SavedValue(c.startLevel));
  // The file and the backup must hold the same whole table, so a copy that was damaged before has
  // been replaced by a good one.
  EXPECT_EQ(DiskTable(), BackupTable());
  if (c.keptFile) {
    EXPECT_EQ(ReadText(Kept("Save.dat")), *c.keptFile);
  }
  if (c.keptBackup) {
    EXPECT_EQ(ReadText(Kept("Tavron_BACKUP")), *c.keptBackup);
  }
}

// GoogleTest allows only letters, digits and underscores in these names, so "empty, backup at 3"
// becomes "empty__backup_at_3". Names must also be unique: two cases that differ only in
// punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedSaveTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});


TEST_F(SaveDamageTest, AnOversizedOrFolderSaveIsMovedAsideWholeAndTheGameHeals) {
  fs::create_directory(SaveFile());
  WriteText(SaveFile() / "something.txt", "kept");
  StartServices();
  StartProgress();
  EXPECT_EQ(ReadText(Kept("Save.dat") / "something.txt"), "kept");
  // The folder has been moved away, not copied. While it stood there, no file could be written
  // under that name.
  EXPECT_FALSE(fs::exists(SaveFile()));
  EXPECT_TRUE(store->SaveNow());
  EXPECT_TRUE(fs::is_regular_file(SaveFile()));

  WriteText(SaveFile(), "x");
  ASSERT_EQ(::truncate(SaveFile().c_str(), (17 << 20)), 0);
  store->Read();
  // The folder holds the first name, so the oversized file becomes copy 2. Its full size shows
  // that it was kept whole and not cut at the limit.
  EXPECT_EQ(fs::file_size(Kept("Save.dat", 2)), std::uintmax_t{17} << 20);
}

TEST_F(SaveDamageTest, ASecondDamageKeepsTheFirstCopyAndTheSameDamageIsKeptOnce) {
  StartServices();
  const auto damage = [&](const std::string& bytes) {
    WriteText(SaveFile(), bytes);
    store->Read();
  };
  damage("first damage");
  damage("second damage");
  // The same bytes as the copy just kept, so no third copy may appear.
  damage("second damage");
  EXPECT_EQ(ReadText(Kept("Save.dat", 1)), "first damage");
  EXPECT_EQ(ReadText(Kept("Save.dat", 2)), "second damage");
  EXPECT_FALSE(fs::exists(Kept("Save.dat", 3)));
  // Past the last name, the last copy is the one replaced; the first ones stay.
  for (int n = 3; n <= DamagedCopies::kMaxCopies + 2; ++n) damage("damage " + std::to_string(n));
  EXPECT_EQ(ReadText(Kept("Save.dat", 1)), "first damage");
  // The loop goes two past the last name, so both extra damages land on the last copy and the
  // later one remains.
  EXPECT_EQ(ReadText(Kept("Save.dat", DamagedCopies::kMaxCopies)),
            "damage " + std::to_string(DamagedCopies::kMaxCopies + 2));
}

TEST_F(SaveDamageTest, AReadOnlyFolderKeepsBothCopiesAndTheSaveSaysItFailed) {
  SeedSaveFile(Progress(6));
  eng::PlayerPrefs::SetString("Tavron_BACKUP", BackupText(Json(Progress(6))));
  ASSERT_TRUE(eng::PlayerPrefs::Save());
  eng::PlayerPrefs::ResetForTests();
  const std::string fileBefore = ReadText(SaveFile());
  // Made only after both copies are written, because the folder refuses writes from here on. It is
  // destroyed at the end of the test body, before the fixture cleans up.
  ReadOnlyFolder readOnly(folder.path());
  if (readOnly.Writable()) GTEST_SKIP() << "this file system lets this user write into any folder";

  StartServices();
  ProgressSystem* progress = StartProgress();
  EXPECT_EQ(progress->currentLevelNumber, 6);
  // Gives the save something new to write; with the level still at 6, an overwritten file could
  // look the same as an untouched one.
  progress->currentLevelNumber = 7;
  // Drops what the start logged, so the warnings below can only come from the save.
  log.Clear();
  EXPECT_FALSE(store->SaveNow());
  EXPECT_FALSE(store->lastSaveReachedDisk());
  EXPECT_TRUE(log.HasPrefix(kWarning, "Writing error: ")) << log.Dump();
  EXPECT_TRUE(log.HasPrefix(kWarning, "PlayerPrefs: cannot save")) << log.Dump();
  EXPECT_EQ(ReadText(SaveFile()), fileBefore);
}

TEST_F(SaveDamageTest, InAReadOnlyFolderADamagedFileGivesWayToTheBackupAndIsNotOverwritten) {
  WriteText(SaveFile(), kTruncated);
  SetBackupTable(Progress(9));
  ReadOnlyFolder readOnly(folder.path());
  if (readOnly.Writable()) GTEST_SKIP() << "this file system lets this user write into any folder";
  StartServices();
  ProgressSystem* progress = StartProgress();
  EXPECT_EQ(progress->currentLevelNumber, 9) << log.Dump();
  EXPECT_TRUE(log.HasPrefix(kWarning, "Reading error: '" + SaveFile().string() + "'")) << log.Dump();
  EXPECT_FALSE(store->SaveNow());
  // The damaged file could not be moved aside here, so it is the only copy of its content, and the
  // failed save must leave its bytes as they were.
  EXPECT_EQ(ReadText(SaveFile()), kTruncated);
}

TEST_F(SaveDamageTest, ANonFiniteNumberIsRefusedWhenSetAndTheOldValueKept) {
  StartServices();
  ProgressSystem* progress = StartProgress();
  progress->gold = 42;
  // Puts 42 into the store as the value that the refused ones must not replace.
  store->SaveAll();
  log.Clear();
  for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    store->Set("Velk.Currency.Gold", bad);
    // One bad member refuses the whole pair; the good 1 is not taken over by itself.
    store->Set("Velk.Score.Scores", SavedScores{bad, 1});
    // The same bad number also arrives by the usual route, from the system's own field through
    // SaveAll.
    progress->gold = bad;
    store->SaveAll();
  }
  EXPECT_EQ(store->Get("Velk.Currency.Gold", 0.0), 42.0);
  EXPECT_EQ(store->Get("Velk.Score.Scores", SavedScores{}), SavedScores{});
  EXPECT_TRUE(log.HasPrefix(kWarning, "The save entry 'Velk.Currency.Gold' is not changed: a double that is not a finite"))
      << log.Dump();
  EXPECT_TRUE(log.HasPrefix(kWarning, "The save entry 'Velk.Score.Scores' is not changed")) << log.Dump();
  // The system's gold is still infinite at this point, yet the file gets the 42 that the store
  // kept.
  store->Write();
  EXPECT_EQ(DiskTable().at("Velk.Currency.Gold"), SavedValue(42.0));
}

TEST_F(SaveDamageTest, AWholeNumberDoubleIsReadAsAnIntegerAndOthersAreNot) {
  StartServices();
  // The 1 expected for the last two is the default passed to Get: 13.5 has a fraction, and 3e10 is
  // beyond the largest 32-bit integer, 2147483647. Neither is rounded or cut to fit.
  for (const auto& [stored, expected] : std::vector<std::pair<double, std::int32_t>>{
           {13.0, 13}, {-2.0, -2}, {13.5, 1}, {3e10, 1}}) {
    SCOPED_TRACE(stored);
    store->Set("Velk.Level.CurrentLevelNumber", stored);
    EXPECT_EQ(store->Get("Velk.Level.CurrentLevelNumber", std::int32_t{1}), expected);
  }
}

}  // namespace
}  // namespace spine_test
