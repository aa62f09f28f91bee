#include "engine/platform/PrefsDatabase.h"

#include <sqlite3.h>

#include <limits>
#include <memory>
#include <optional>
#include <system_error>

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
constexpr const char* kInsert = "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";

// sqlite3_open_v2 hands back a handle even when it fails; it must be closed all the same.
int Open(const std::filesystem::path& file, int flags, Database& out) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  out.reset(raw);
  return code;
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

int BindValue(sqlite3_stmt* insert, const PrefValue& value) {
  if (const int* number = std::get_if<int>(&value)) return sqlite3_bind_int(insert, 3, *number);
  if (const float* real = std::get_if<float>(&value)) return sqlite3_bind_double(insert, 3, *real);
  const auto& text = std::get<std::string>(value);
  return sqlite3_bind_text64(insert, 3, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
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
  PrefsLoad result;
  std::error_code ignored;
  if (!std::filesystem::exists(file_, ignored)) return result;

  // Read-write when possible, so SQLite can roll back a transaction a crash left unfinished.
  Database db;
  int code = Open(file_, SQLITE_OPEN_READWRITE, db);
  if (code != SQLITE_OK) code = Open(file_, SQLITE_OPEN_READONLY, db);
  if (code != SQLITE_OK) {
    result.error = Message(db.get(), code);
    return result;
  }

  Statement query;
  code = Prepare(db.get(), kTableExists, query);
  if (code == SQLITE_OK) code = sqlite3_step(query.get());
  if (code != SQLITE_ROW) {
    result.error = Message(db.get(), code);
    result.damaged = UnreadableAsPrefs(code);
    return result;
  }
  if (sqlite3_column_int(query.get(), 0) == 0) return result;  // a database without our table yet

  code = Prepare(db.get(), kSelectAll, query);
  while (code == SQLITE_OK || code == SQLITE_ROW) {
    code = sqlite3_step(query.get());
    if (code != SQLITE_ROW) break;
    std::string key = ColumnText(query.get(), 0);
    if (auto value = ReadValue(query.get()))
      result.table.insert_or_assign(std::move(key), std::move(*value));
    else
      result.skipped.push_back(std::move(key));
  }
  if (code != SQLITE_DONE) {
    result.error = Message(db.get(), code);
    result.damaged = UnreadableAsPrefs(code);
    result.table.clear();
    result.skipped.clear();
  }
  return result;
}

std::string PrefsDatabase::Store(const PrefsTable& table, bool replaceExisting) const {
  if (replaceExisting) RemoveFiles();
  Outcome outcome = TryStore(table);
  if (NotADatabase(outcome.code)) {
    RemoveFiles();
    outcome = TryStore(table);
  }
  return outcome.message;
}

PrefsDatabase::Outcome PrefsDatabase::TryStore(const PrefsTable& table) const {
  Database db;
  int code = Open(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db);
  if (code != SQLITE_OK) return {code, Message(db.get(), code)};

  const auto fail = [&db](int failed) {
    Outcome outcome{failed, Message(db.get(), failed)};
    Execute(db.get(), "ROLLBACK");
    return outcome;
  };
  // The table is rebuilt whole inside one transaction: the file holds the old store or the
  // new one, never a mix, and a table of an older shape is replaced on the way.
  if ((code = Execute(db.get(), "BEGIN IMMEDIATE")) != SQLITE_OK) return fail(code);
  if ((code = Execute(db.get(), "DROP TABLE IF EXISTS prefs")) != SQLITE_OK) return fail(code);
  if ((code = Execute(db.get(), kCreateTable)) != SQLITE_OK) return fail(code);
  Statement insert;
  if ((code = Prepare(db.get(), kInsert, insert)) != SQLITE_OK) return fail(code);
  for (const auto& [key, value] : table)
    if ((code = InsertRow(insert.get(), key, value)) != SQLITE_OK) return fail(code);
  insert.reset();
  if ((code = Execute(db.get(), "COMMIT")) != SQLITE_OK) return fail(code);
  return {};
}

void PrefsDatabase::RemoveFiles() const {
  std::error_code ignored;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    auto path = file_;
    path += suffix;
    std::filesystem::remove(path, ignored);
  }
}

}  // namespace eng
