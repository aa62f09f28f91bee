#pragma once
// The file behind the preference store: one SQLite table (key TEXT PRIMARY KEY, kind
// INTEGER, value) read whole, and brought up to date in one transaction that writes only the
// rows that changed, in write-ahead-log mode. Keys come from outside the engine, so they only
// ever travel as bound parameters.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace eng {

// The kind column: the variant's index, so a value and its kind cannot disagree.
using PrefValue = std::variant<int, float, std::string>;
enum class PrefKind { Int = 0, Float = 1, String = 2 };
using PrefsTable = std::map<std::string, PrefValue>;

struct PrefsLoad {
  PrefsTable table;
  std::string error;                  // why nothing could be read; empty when it could
  bool damaged = false;               // the file is not a usable database and is best replaced
  std::vector<std::string> skipped;   // entries left out because their value does not fit their kind
};

class PrefsDatabase {
 public:
  explicit PrefsDatabase(std::filesystem::path file) : file_(std::move(file)) {}
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;
  const std::filesystem::path& file() const { return file_; }

  // A missing file is an empty table, not an error.
  PrefsLoad Load() const;
  // Returns an error text, empty on success. With replaceExisting, or when the file turns
  // out not to be a database, the old file is kept aside as "<name>.damaged" and a fresh one
  // written; one that cannot be kept aside is not overwritten.
  std::string Store(const PrefsTable& table, bool replaceExisting) const;

 private:
  struct Outcome {
    int code = 0;  // SQLite's result code, 0 (SQLITE_OK) on success
    std::string message;
  };
  // The file as our last transaction left it, to notice a change made behind our back.
  struct FileStamp {
    unsigned long long inode = 0, size = 0;
    long long modifiedSeconds = 0, modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
  };
  struct ConnectionCloser {
    void operator()(sqlite3* db) const;
  };
  using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

  PrefsLoad ReadAll(sqlite3* db) const;
  Outcome TryStore(const PrefsTable& table) const;
  Outcome Connect() const;
  FileStamp Stamp() const;
  static int WriteChangedRows(sqlite3* db, const PrefsTable& table);
  static int RebuildTable(sqlite3* db, const PrefsTable& table);
  std::string KeepDamagedAside() const;
  void RemoveFiles() const;

  std::filesystem::path file_;
  // Kept open between saves: opening a write-ahead-logged store reads its whole log back.
  mutable Connection connection_;
  mutable FileStamp stamp_;
  mutable int lastReadCode_ = 0;
};

}  // namespace eng
