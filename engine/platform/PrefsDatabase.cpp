#include "engine/platform/PrefsDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <limits>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/platform/DamagedCopies.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace eng {
namespace {

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

constexpr const char* kTableExists = "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kCreateTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* kCreateIfMissing =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* kInsert = "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

std::string PercentEncoded(char c) {
  static const char* digits = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(c);
  return {'%', digits[byte >> 4], digits[byte & 15]};
}

// sqlite3_open_v2 hands back a handle even when it fails; it must be closed all the same.
int Open(const std::filesystem::path& file, int flags, Database& out) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  out.reset(raw);
  return code;
}

int OpenUnchanging(const std::filesystem::path& file, Database& out) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') uri += PercentEncoded(c);
    else uri += c;
  }
  uri += "?immutable=1";
  return Open(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, out);
}

std::string Message(sqlite3* db, int code) {
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

bool NotADatabase(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Reading also counts a prefs table of another shape (a plain SQL error) as damage.
bool UnreadableAsPrefs(int code) { return NotADatabase(code) || (code & 0xff) == SQLITE_ERROR; }

int Prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  out.reset(raw);
  return code;
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

// The stored value if it fits the row's kind.
std::optional<PrefValue> ReadValue(sqlite3_stmt* row) {
  const auto kind = sqlite3_column_int64(row, 1);
  const int storage = sqlite3_column_type(row, 2);
  if (kind == static_cast<int>(PrefKind::Int) && storage == SQLITE_INTEGER) {
    const auto value = sqlite3_column_int64(row, 2);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return PrefValue(static_cast<int>(value));
  }
  if (kind == static_cast<int>(PrefKind::Float) && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER))
    return PrefValue(static_cast<float>(sqlite3_column_double(row, 2)));
  if (kind == static_cast<int>(PrefKind::String) && storage == SQLITE_TEXT) return PrefValue(ColumnText(row, 2));
  return std::nullopt;
}

int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Write-ahead logging: a commit appends the changed pages to the log and syncs it once, where
// the rollback journal syncs the journal, the database and the journal's removal. FULL keeps
// every commit durable across a power cut, as the rollback journal was. The log is copied
// back into the database every 100 pages (a few dozen saves), which keeps it, and the time
// the next start takes to read it, small. A store of the old journal mode is converted on
// its first write and keeps its rows; a file system that cannot do it keeps the old mode.
int UseWriteAheadLog(sqlite3* db) {
  int code = Execute(db, "PRAGMA journal_mode = WAL");
  if (code == SQLITE_OK) code = Execute(db, "PRAGMA synchronous = FULL");
  if (code == SQLITE_OK) code = Execute(db, "PRAGMA wal_autocheckpoint = 100");
  if (code == SQLITE_OK) code = Execute(db, "PRAGMA journal_size_limit = 1048576");
  return code;
}

bool SameValue(sqlite3_stmt* row, const PrefValue& value) {
  const auto stored = ReadValue(row);
  return stored && *stored == value && sqlite3_column_int64(row, 1) == static_cast<int>(value.index());
}

int BindValue(sqlite3_stmt* insert, const PrefValue& value) {
  if (const int* number = std::get_if<int>(&value)) return sqlite3_bind_int(insert, 3, *number);
  if (const float* real = std::get_if<float>(&value)) return sqlite3_bind_double(insert, 3, *real);
  const auto& text = std::get<std::string>(value);
  return sqlite3_bind_text64(insert, 3, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int DeleteRow(sqlite3_stmt* remove, const std::string& key) {
  sqlite3_reset(remove);
  sqlite3_clear_bindings(remove);
  int code = sqlite3_bind_text64(remove, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (code == SQLITE_OK) code = sqlite3_step(remove);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

int InsertRow(sqlite3_stmt* insert, const std::string& key, const PrefValue& value) {
  sqlite3_reset(insert);
  sqlite3_clear_bindings(insert);
  int code = sqlite3_bind_text64(insert, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (code == SQLITE_OK) code = sqlite3_bind_int(insert, 2, static_cast<int>(value.index()));
  if (code == SQLITE_OK) code = BindValue(insert, value);
  if (code == SQLITE_OK) code = sqlite3_step(insert);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

}  // namespace

PrefsLoad PrefsDatabase::Load() const {
  std::error_code ignored;
  if (!std::filesystem::exists(file_, ignored)) return {};
  if (std::string problem = files::NotAPlainFileProblem(file_); !problem.empty()) return {{}, problem, false, {}};

  // Read-write when possible, so SQLite can roll back a transaction a crash left unfinished.
  Database db;
  int code = Open(file_, SQLITE_OPEN_READWRITE, db);
  if (code != SQLITE_OK) code = Open(file_, SQLITE_OPEN_READONLY, db);
  PrefsLoad result = code == SQLITE_OK ? ReadAll(db.get()) : PrefsLoad{{}, Message(db.get(), code), false, {}};
  // In a folder that cannot be written, a store in write-ahead-log mode cannot make the
  // shared-memory file SQLite wants beside it; it is then read as a file nothing changes
  // (the log is copied back into it whenever the game closes the store).
  if (!result.error.empty() && (lastReadCode_ & 0xff) == SQLITE_CANTOPEN && OpenUnchanging(file_, db) == SQLITE_OK)
    result = ReadAll(db.get());
  return result;
}

PrefsLoad PrefsDatabase::ReadAll(sqlite3* db) const {
  PrefsLoad result;
  const auto failed = [&](int code) {
    lastReadCode_ = code;
    result.error = Message(db, code);
    result.damaged = UnreadableAsPrefs(code);
    result.table.clear();
    result.skipped.clear();
    return result;
  };
  Statement query;
  int code = Prepare(db, kTableExists, query);
  if (code == SQLITE_OK) code = sqlite3_step(query.get());
  if (code != SQLITE_ROW) return failed(code);
  if (sqlite3_column_int(query.get(), 0) == 0) return result;  // a database without our table yet

  code = Prepare(db, kSelectAll, query);
  while (code == SQLITE_OK || code == SQLITE_ROW) {
    code = sqlite3_step(query.get());
    if (code != SQLITE_ROW) break;
    std::string key = ColumnText(query.get(), 0);
    if (auto value = ReadValue(query.get()))
      result.table.insert_or_assign(std::move(key), std::move(*value));
    else
      result.skipped.push_back(std::move(key));
  }
  if (code != SQLITE_DONE) return failed(code);
  return result;
}

void PrefsDatabase::ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close(db); }

PrefsDatabase::FileStamp PrefsDatabase::Stamp() const {
  struct stat info {};
  if (::stat(file_.c_str(), &info) != 0) return {};
  return {static_cast<unsigned long long>(info.st_ino), static_cast<unsigned long long>(info.st_size),
          static_cast<long long>(info.st_mtim.tv_sec), static_cast<long long>(info.st_mtim.tv_nsec)};
}

// The open connection, unless the file changed since our last transaction (another program
// wrote it, or it was removed): a connection of its own would not see that.
PrefsDatabase::Outcome PrefsDatabase::Connect() const {
  if (connection_ && Stamp() == stamp_) return {};
  connection_.reset();
  if (std::string problem = files::NotAPlainFileProblem(file_); !problem.empty()) return {SQLITE_CANTOPEN, problem};
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection db(raw);
  if (code == SQLITE_OK) code = UseWriteAheadLog(db.get());
  if (code != SQLITE_OK) return {code, Message(db.get(), code)};
  connection_ = std::move(db);
  return {};
}

std::string PrefsDatabase::Store(const PrefsTable& table, bool replaceExisting) const {
  if (replaceExisting)
    if (std::string error = KeepDamagedAside(); !error.empty()) return error;
  Outcome outcome = TryStore(table);
  if (NotADatabase(outcome.code)) {
    if (std::string error = KeepDamagedAside(); !error.empty()) return error;
    outcome = TryStore(table);
  }
  return outcome.message;
}

// What a damaged store held may still be dug out of it by hand (it also holds the save's
// backup), so it is moved aside rather than deleted before a fresh store takes its name.
std::string PrefsDatabase::KeepDamagedAside() const {
  connection_.reset();
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(file_, error))) {
    const DamagedCopies::Kept kept = DamagedCopies::MoveAside(file_);
    if (!kept.ok) return "the damaged store could not be kept aside, so it is not overwritten: " + kept.error;
    Log::Warning("PlayerPrefs: the damaged store '{0}' is kept as '{1}'.", file_.string(), kept.path.string());
  }
  RemoveFiles();
  return {};
}

PrefsDatabase::Outcome PrefsDatabase::TryStore(const PrefsTable& table) const {
  if (Outcome connected = Connect(); connected.code != SQLITE_OK) return connected;
  sqlite3* db = connection_.get();
  int code = SQLITE_OK;
  const auto fail = [this, db](int failed) {
    Outcome outcome{failed, Message(db, failed)};
    Execute(db, "ROLLBACK");
    connection_.reset();  // the next save starts from a fresh look at the file
    return outcome;
  };
  // One transaction either way: the file holds the old store or the new one, never a mix.
  if ((code = Execute(db, "BEGIN IMMEDIATE")) != SQLITE_OK) return fail(code);
  code = WriteChangedRows(db, table);
  if (NotADatabase(code)) return fail(code);
  if (code != SQLITE_OK) {
    // A table of an older shape (no unique key to update by, say) is rebuilt whole.
    Execute(db, "ROLLBACK");
    if ((code = Execute(db, "BEGIN IMMEDIATE")) != SQLITE_OK) return fail(code);
    if ((code = RebuildTable(db, table)) != SQLITE_OK) return fail(code);
  }
  if ((code = Execute(db, "COMMIT")) != SQLITE_OK) return fail(code);
  stamp_ = Stamp();
  return {};
}

// Only the rows that differ from the file's are written, and those the table no longer has
// removed, so an unchanged store costs no write at all and a save touches a row or two.
int PrefsDatabase::WriteChangedRows(sqlite3* db, const PrefsTable& table) {
  int code = Execute(db, kCreateIfMissing);
  if (code != SQLITE_OK) return code;
  std::map<std::string, bool> unchanged;  // key -> the file's row equals the table's
  {
    Statement query;
    if ((code = Prepare(db, kSelectAll, query)) != SQLITE_OK) return code;
    while ((code = sqlite3_step(query.get())) == SQLITE_ROW) {
      std::string key = ColumnText(query.get(), 0);
      const auto wanted = table.find(key);
      unchanged[std::move(key)] = wanted != table.end() && SameValue(query.get(), wanted->second);
    }
    if (code != SQLITE_DONE) return code;
  }
  Statement upsert, remove;
  if ((code = Prepare(db, kUpsert, upsert)) != SQLITE_OK) return code;
  if ((code = Prepare(db, kDelete, remove)) != SQLITE_OK) return code;
  for (const auto& [key, value] : table) {
    const auto found = unchanged.find(key);
    if (found != unchanged.end() && found->second) continue;
    if ((code = InsertRow(upsert.get(), key, value)) != SQLITE_OK) return code;
  }
  for (const auto& [key, same] : unchanged)
    if (!table.contains(key) && (code = DeleteRow(remove.get(), key)) != SQLITE_OK) return code;
  return SQLITE_OK;
}

int PrefsDatabase::RebuildTable(sqlite3* db, const PrefsTable& table) {
  int code = Execute(db, "DROP TABLE IF EXISTS prefs");
  if (code == SQLITE_OK) code = Execute(db, kCreateTable);
  Statement insert;
  if (code == SQLITE_OK) code = Prepare(db, kInsert, insert);
  for (auto it = table.begin(); code == SQLITE_OK && it != table.end(); ++it)
    code = InsertRow(insert.get(), it->first, it->second);
  return code;
}

void PrefsDatabase::RemoveFiles() const {
  connection_.reset();
  std::error_code ignored;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    auto path = file_;
    path += suffix;
    std::filesystem::remove(path, ignored);
  }
}

}  // namespace eng
