/*
 * Checks a store of keys and values that is held in memory and reaches an SQLite file only on
 * Save. The fixture points the application's data path at a temporary folder and drops what the
 * store holds in memory. Restart drops it again in the middle of a test, so that later reads have
 * to come from the file. Several tests go past the store and change or inspect the file directly,
 * to imitate damage, older tables or another program. A LogRecorder catches the warnings that tell
 * of files or entries the store could not use.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/Application.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace eng {
namespace {

using testing::LogRecorder;
using testing::TempFolder;
using namespace std::string_literals;

// The data path and the store are shared by the whole process, so both are put back after each
// test. GoogleTest makes a new fixture object per test, which gives each one a new folder, and
// temp_ is destroyed only after TearDown.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetPersistentDataPath(temp_.path());
    PlayerPrefs::ResetForTests();
  }
  void TearDown() override {
    PlayerPrefs::ResetForTests();
    Application::SetPersistentDataPath({});
  }
  // The process ends and a new one starts: only what reached the disk survives.
  static void Restart() { PlayerPrefs::ResetForTests(); }
  std::filesystem::path File() const { return temp_.path() / "prefs.sqlite"; }
  std::filesystem::path KeptCopy() const { return temp_.path() / "prefs.sqlite.damaged"; }
  // A missing file reads as empty, so comparing the kept copy with real content also proves that
  // the copy exists.
  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Runs SQL straight on the store's file, as another program (or a damaged disk) might.
  void ExecuteOnFile(const char* sql) const {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
    // function that returns void.
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // Runs all statements in the text, separated by semicolons. On failure SQLite allocates the
    // message, which must go back through sqlite3_free; that call accepts null, so success needs
    // no separate path.
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }

  TempFolder temp_;
};

TEST_F(PlayerPrefsTest, SavedValuesSurviveARestart) {
  // Pasted into an SQL string this key would end the statement and drop the table, so it must
  // reach the database as a value.
  const std::string awkwardKey = "x'); DROP TABLE prefs; --";
  PlayerPrefs::SetInt("Velk.Level", 42);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetString("Tavron_BACKUP", "eyJhIjoxfQ==");
  // The s suffix keeps the length of the literal, so the zero byte belongs to the value. A C
  // string would end after "with".
  PlayerPrefs::SetString(awkwardKey, "with\0nul and ünïcode"s);
  // The smallest int, written as a subtraction because 2147483648 alone does not fit in an int.
  PlayerPrefs::SetInt("negative", -2147483647 - 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(std::filesystem::exists(File()));

  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("Velk.Level"), 42);
  // Exact equality is intended: the float must come back with no rounding on its way through the
  // file.
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("Tavron_BACKUP"), "eyJhIjoxfQ==");
  EXPECT_EQ(PlayerPrefs::GetString(awkwardKey), "with\0nul and ünïcode"s);
  EXPECT_EQ(PlayerPrefs::GetInt("negative"), -2147483647 - 1);
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreLostOnRestart) {
  PlayerPrefs::SetInt("kept", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  // Now the file holds 1 and memory holds 2, so the read after the restart shows which one was
  // used.
  PlayerPrefs::SetInt("kept", 2);
  PlayerPrefs::SetInt("unsaved", 3);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(PlayerPrefsTest, ValueOfAnotherKindGivesTheDefault) {
  PlayerPrefs::SetInt("int", 5);
  PlayerPrefs::SetFloat("float", 2.5f);
  PlayerPrefs::SetString("string", "text");
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();  // kinds must survive the file as well

  // The stored 5 is not turned into 5.0. The defaults here are values that no conversion of 5, 2.5
  // or "text" would give, so a silent conversion would be noticed.
  EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("float", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("string", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("string", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);

  PlayerPrefs::SetString("int", "now a string");  // a key may change kind
  EXPECT_EQ(PlayerPrefs::GetInt("int", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("int"), "now a string");
}

TEST_F(PlayerPrefsTest, DeletedKeysStayDeletedAfterSave) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteKey("a");
  // Deleting a key that was never set must not make the next Save fail.
  PlayerPrefs::DeleteKey("never-there");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  ASSERT_TRUE(PlayerPrefs::Save());

  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

  // Memory is empty after this, so the save has to remove the row still in the file, not merely
  // write what it holds.
  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, SaveRightAfterStartKeepsWhatTheFileHeld) {
  PlayerPrefs::SetInt("progress", 9);
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  // If Save took the unread memory for the whole content, it would delete the row and the last
  // check would not find 9.
  ASSERT_TRUE(PlayerPrefs::Save());  // nothing read yet in this "process"
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("progress"), 9);
}

TEST_F(PlayerPrefsTest, CorruptFileReadsAsEmptyAndSaveRepairsItKeepingTheDamagedOneAside) {
  const std::string garbage = "this is not an SQLite database \x01\x02\x03 at all, just garbage bytes";
  // The unnamed stream closes at the end of the statement, so the bytes are in the file before the
  // store looks at it.
  std::ofstream(File(), std::ios::binary) << garbage;
  {
    LogRecorder recorder;
    EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
    EXPECT_TRUE(recorder.Has(LogType::Warning, "PlayerPrefs: cannot read"));
    PlayerPrefs::SetInt("a", 4);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(recorder.Has(LogType::Warning, "is kept as '" + KeptCopy().string() + "'"));
  }
  EXPECT_EQ(ReadText(KeptCopy()), garbage);
  Restart();
  // The first recorder ended with its block, so this one hears only what follows the restart. No
  // warnings means the repaired file reads normally.
  LogRecorder recorder;
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
  EXPECT_EQ(recorder.Count(LogType::Warning), 0u);
}

TEST_F(PlayerPrefsTest, FileDamagedWhileRunningIsReplacedBySave) {
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  // There is no restart after this, and the test reads nothing before it saves, so Save itself has
  // to cope with a file that was good a moment ago.
  std::ofstream(File(), std::ios::binary | std::ios::trunc) << "overwritten by something else entirely";
  PlayerPrefs::SetInt("a", 2);
  EXPECT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST_F(PlayerPrefsTest, TableOfAnotherShapeReadsAsEmptyAndSaveReplacesIt) {
  // This is a valid SQLite database, so only the table is wrong: it has name and data where the
  // store uses key, kind and value.
  ExecuteOnFile("CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', x'00');");
  {
    LogRecorder recorder;
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(recorder.Has(LogType::Warning, "PlayerPrefs: cannot read"));
    PlayerPrefs::SetString("a", "fresh");
    EXPECT_TRUE(PlayerPrefs::Save());
  }
  // An SQLite 3 file begins with these 15 characters and a zero byte, 16 bytes in all, which shows
  // that the copy is still a database.
  EXPECT_EQ(ReadText(KeptCopy()).substr(0, 16), "SQLite format 3"s + '\0') << "the other table is kept aside";
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString("a"), "fresh");
}

TEST_F(PlayerPrefsTest, EntryWhoseValueDoesNotFitItsKindIsSkipped) {
  PlayerPrefs::SetInt("bent", 1);
  PlayerPrefs::SetInt("too-big", 1);
  PlayerPrefs::SetInt("fine", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  // The first row gets text under a kind that says integer. The second gets 2 to the power of 32,
  // which cut down to 32 bits would become 0 and pass for a real value, so it must be skipped
  // instead.
  ExecuteOnFile("UPDATE prefs SET value = 'text' WHERE key = 'bent';"
                "UPDATE prefs SET value = 4294967296 WHERE key = 'too-big';");
  Restart();
  LogRecorder recorder;
  EXPECT_FALSE(PlayerPrefs::HasKey("bent"));
  EXPECT_FALSE(PlayerPrefs::HasKey("too-big"));
  EXPECT_EQ(PlayerPrefs::GetInt("fine"), 2);
  EXPECT_TRUE(recorder.Has(LogType::Warning, "skipping the entry 'bent'"));
  EXPECT_TRUE(recorder.Has(LogType::Warning, "skipping the entry 'too-big'"));
}

// What a save writes, as another program watching the file would see it: one line per
// row inserted, updated or deleted.
class PlayerPrefsWriteTest : public PlayerPrefsTest {
 protected:
  // Triggers note each row change in the table writes, as '+', '=' or '-' followed by the key.
  // They are stored in the file, so they also fire for the store's own connection. The table prefs
  // must exist, so a Save has to come first. Calling this again is allowed: existing parts are
  // kept and the final DELETE empties the notes for a new count.
  void WatchWrites() const {
    ExecuteOnFile(
        "CREATE TABLE IF NOT EXISTS writes (what TEXT);"
        "CREATE TRIGGER IF NOT EXISTS ins AFTER INSERT ON prefs BEGIN INSERT INTO writes VALUES ('+' || new.key); END;"
        "CREATE TRIGGER IF NOT EXISTS upd AFTER UPDATE ON prefs BEGIN INSERT INTO writes VALUES ('=' || new.key); END;"
        "CREATE TRIGGER IF NOT EXISTS del AFTER DELETE ON prefs BEGIN INSERT INTO writes VALUES ('-' || old.key); END;"
        "DELETE FROM writes;");
  }
  // Sorted by rowid, so the notes come back in the order in which the rows were written.
  std::vector<std::string> Writes() const {
    std::vector<std::string> writes;
    sqlite3* db = nullptr;
    sqlite3_open(File().c_str(), &db);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT what FROM writes ORDER BY rowid", -1, &query, nullptr);
    while (sqlite3_step(query) == SQLITE_ROW) writes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    sqlite3_finalize(query);
    sqlite3_close(db);
    return writes;
  }
  std::string JournalMode() const {
    sqlite3* db = nullptr;
    sqlite3_open(File().c_str(), &db);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &query, nullptr);
    // The text belongs to the statement, so it is copied into a string before sqlite3_finalize
    // frees it.
    std::string mode = sqlite3_step(query) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(query, 0)) : "";
    sqlite3_finalize(query);
    sqlite3_close(db);
    return mode;
  }
};

TEST_F(PlayerPrefsWriteTest, ASaveWritesOnlyTheRowsThatChanged) {
  PlayerPrefs::SetInt("level", 3);
  // No step touches this large value, so a Save that rewrote every row would show up as an extra
  // note for backup.
  PlayerPrefs::SetString("backup", std::string(2000, 'b'));
  PlayerPrefs::SetFloat("volume", 0.5f);
  PlayerPrefs::SetInt("gone", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  WatchWrites();
  struct Step {
    const char* what;
    void (*change)();
    std::vector<std::string> writes;
  };
  // The steps build on one another, so their order matters: level is 3 through the first two, then
  // 4, then the string "4". The change of kind must be one update of the same row, not a delete
  // and an insert.
  const Step steps[] = {
      {"nothing changed", [] {}, {}},
      {"the same value set again", [] { PlayerPrefs::SetInt("level", 3); }, {}},
      {"one value changed", [] { PlayerPrefs::SetInt("level", 4); }, {"=level"}},
      {"a value of another kind", [] { PlayerPrefs::SetString("level", "4"); }, {"=level"}},
      {"a new key and a deleted one", [] {
         // The notes are compared in order, so the new row has to be written before the other one
         // is deleted.
         PlayerPrefs::SetInt("new", 1);
         PlayerPrefs::DeleteKey("gone");
       }, {"+new", "-gone"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    WatchWrites();
    step.change();
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(Writes(), step.writes);
  }
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString("level"), "4");
  EXPECT_EQ(PlayerPrefs::GetInt("new"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  EXPECT_EQ(PlayerPrefs::GetString("backup"), std::string(2000, 'b'));
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
}

TEST_F(PlayerPrefsWriteTest, AStoreOfTheOldJournalModeOpensKeepsItsRowsAndMovesToTheLog) {
  struct Case {
    const char* what;
    const char* sql;
  };
  // Both tables hold the same rows, where kind 2 goes with a string and kind 0 with an int. The
  // second table has no unique key, so an SQLite upsert that names key as its conflict target
  // would fail on it.
  const Case cases[] = {
      {"the shape written today",
       "PRAGMA journal_mode = DELETE;"
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
       "INSERT INTO prefs VALUES ('Tavron_BACKUP', 2, 'e30='), ('level', 0, 12);"},
      {"a table without a unique key",
       "PRAGMA journal_mode = DELETE;"
       "CREATE TABLE prefs (key TEXT, kind INTEGER, value);"
       "INSERT INTO prefs VALUES ('Tavron_BACKUP', 2, 'e30='), ('level', 0, 12);"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file of the round before has to go, or CREATE TABLE would meet a table that already
    // exists.
    std::filesystem::remove(File());
    ExecuteOnFile(c.sql);
    // Guards the setup: finding wal later proves a change only if the file did not start in that
    // mode.
    ASSERT_EQ(JournalMode(), "delete");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("Tavron_BACKUP"), "e30=");
    PlayerPrefs::SetInt("stars", 7);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(JournalMode(), "wal");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("Tavron_BACKUP"), "e30=");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 7);
    Restart();
  }
}

TEST_F(PlayerPrefsTest, AMovedDataFolderHasItsOwnStore) {
  PlayerPrefs::SetInt("first", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  TempFolder second;
  // The path changes without a reset, so the store has to notice the new folder by itself and stop
  // answering from the first one.
  Application::SetPersistentDataPath(second.path());
  EXPECT_FALSE(PlayerPrefs::HasKey("first"));
  PlayerPrefs::SetInt("second", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::FilePath(), second.path() / "prefs.sqlite");

  Application::SetPersistentDataPath(temp_.path());
  EXPECT_EQ(PlayerPrefs::GetInt("first"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("second"));
  // The first folder removed, as a tool's private folder is after its game: saves go to
  // the folder in use, never to the old one.
  Application::SetPersistentDataPath(second.path());
  std::filesystem::remove_all(temp_.path());
  LogRecorder recorder;
  // Nothing has changed since the last save. It must still succeed, and without a warning,
  // although the folder used before is gone.
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(recorder.Has(LogType::Warning, "PlayerPrefs"));
  EXPECT_EQ(PlayerPrefs::GetInt("second"), 2);
}

TEST_F(PlayerPrefsTest, UnwritableFolderIsReportedNotThrown) {
  std::ofstream(temp_.path() / "blocker") << "a file where the data folder should be";
  LogRecorder recorder;
  // A folder cannot be made below a regular file, so saving fails even for a user who may write
  // everywhere.
  Application::SetPersistentDataPath(temp_.path() / "blocker" / "data");
  PlayerPrefs::SetInt("a", 1);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(recorder.Has(LogType::Warning, "PlayerPrefs: cannot save to"));
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);  // still held in memory
}

// A pipe under the store's name would hold the start for ever (the database waits on it);
// it is reported, left where it is, and nothing goes into it. A store that does open it
// waits on the pipe, so the alarm ends a test that would otherwise never finish.
TEST_F(PlayerPrefsTest, APipeUnderTheStoresNameIsReportedAndLeftAlone) {
  ::alarm(30);
  ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
  // Keeps a reader on the pipe so that any byte from the store can be seen below. O_NONBLOCK lets
  // this open return although there is no writer.
  const int reader = ::open(File().c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  LogRecorder recorder;
  PlayerPrefs::SetInt("a", 1);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(recorder.Has(LogType::Warning, "is not a regular file")) << "nothing said why the store was not saved";
  char byte = 0;
  // 0 means that no writer has the pipe, -1 that one has it open but wrote nothing. A result of 1
  // would be a byte from the store.
  EXPECT_LE(::read(reader, &byte, 1), 0) << "the store wrote into the pipe";
  // A damaged file is moved aside for a new one, but a pipe is not: the name must still lead to
  // it.
  EXPECT_EQ(std::filesystem::status(File()).type(), std::filesystem::file_type::fifo);
  ::close(reader);
  ::alarm(0);
}

}  // namespace
}  // namespace eng
