#pragma once
// Typed reading of a level file's JSON values. Every problem is added to the file's error
// list with the path of the value at fault; nothing here throws.

#include "game/puzzle/levelfile/LevelFileError.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace VelkGames::Tavron::Levels {

enum class Presence { Required, Optional };
enum class Sign { Any, NotNegative, Positive };

// "a string", "an object", "null": how messages name what they found.
std::string DescribeJsonType(const nlohmann::json& value);

// A number within the file's range (see MAX_MAGNITUDE) and of the given sign.
std::optional<float> ReadNumber(const nlohmann::json& value, const std::string& path, LevelFileErrors& errors,
                                Sign sign = Sign::Any);
// A whole number from min to max.
std::optional<int> ReadInteger(const nlohmann::json& value, const std::string& path, LevelFileErrors& errors,
                               int min, int max);
// A string that is not empty.
std::optional<std::string> ReadName(const nlohmann::json& value, const std::string& path, LevelFileErrors& errors);

// Calls read for each element of an array of minCount to maxCount elements, with its path.
using ElementReader = std::function<void(const nlohmann::json& element, const std::string& path)>;
void ReadArray(const nlohmann::json& value, const std::string& path, LevelFileErrors& errors, std::size_t minCount,
               std::size_t maxCount, const ElementReader& read);

// One JSON object of the file. Keys it does not know are reported as soon as it is made.
class JsonObjectReader {
 public:
  JsonObjectReader(const nlohmann::json& value, std::string path, LevelFileErrors& errors,
                   std::initializer_list<std::string_view> knownKeys);

  // False when the value is no object; that has been reported and every read finds nothing.
  bool IsObject() const { return value_.is_object(); }
  bool Has(std::string_view key) const;
  const std::string& Path() const { return path_; }
  std::string PathOf(std::string_view key) const { return FieldPath(path_, key); }
  LevelFileErrors& Errors() const { return errors_; }

  // The raw value of a field, or null when it is absent (a required one is reported).
  const nlohmann::json* Field(std::string_view key, Presence presence) const;

  std::optional<float> Number(std::string_view key, Presence presence, Sign sign = Sign::Any) const;
  std::optional<int> Integer(std::string_view key, Presence presence, int min, int max) const;
  std::optional<std::string> Name(std::string_view key, Presence presence) const;
  void Array(std::string_view key, Presence presence, std::size_t minCount, std::size_t maxCount,
             const ElementReader& read) const;

 private:
  void ReportUnknownKeys(std::initializer_list<std::string_view> knownKeys) const;

  const nlohmann::json& value_;
  std::string path_;
  LevelFileErrors& errors_;
};

}  // namespace VelkGames::Tavron::Levels
