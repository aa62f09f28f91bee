#pragma once
// The key-value preference store. Values live in memory; the store is read from
// "prefs.sqlite" in the persistent data folder on first access and written back whole by
// Save(). Asking for a key holding a value of another kind gives the default. Problems with
// the file are logged as warnings and never thrown: an unreadable or corrupt file reads as
// an empty store, and the next Save replaces it with a good one.

#include <filesystem>
#include <string>

namespace eng {

class PlayerPrefs {
 public:
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the whole store in one transaction, to the file it was read from. Returns false
  // (and logs a warning) when it could not.
  static bool Save();

  static std::filesystem::path FilePath();  // where the store is read from and written to

  // Forgets the in-memory store, as a process restart would.
  static void ResetForTests();
};

}  // namespace eng
