/*
 * Reads typed values out of a parsed JSON tree and checks each against its allowed type and range.
 * A problem is added to a shared error list under the value's path and the reader returns nothing,
 * so reading goes on and one pass can report many mistakes. The object reader finds a field by
 * key, then hands it to the free function for its type, which can equally be used on array
 * elements.
 */
#include "game/puzzle/levelfile/JsonFieldReader.h"

#include "game/puzzle/levelfile/LevelFileLimits.h"

#include <fmt/format.h>

#include <cmath>

namespace VelkGames::Tavron::Levels {

using nlohmann::json;

std::string DescribeJsonType(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    // Reached by the library's binary and discarded values, which JSON text does not produce.
    default: return "a value of no JSON type";
  }
}

namespace {

void ReportType(const json& value, const std::string& path, LevelFileErrors& errors, std::string_view expected) {
  errors.Add(path, fmt::format("expected {}, found {}", expected, DescribeJsonType(value)));
}

// Zero is where the two rules differ: it passes NotNegative and fails Positive.
bool SignHolds(double number, Sign sign) {
  switch (sign) {
    case Sign::Any: return true;
    case Sign::NotNegative: return number >= 0;
    case Sign::Positive: return number > 0;
  }
  return true;
}

// Called only after a sign check has failed, which cannot happen for Sign::Any, so two texts are
// enough.
const char* SignRule(Sign sign) { return sign == Sign::Positive ? "must be greater than 0" : "must not be negative"; }

std::string KnownKeyList(std::initializer_list<std::string_view> knownKeys) {
  std::string list;
  for (const std::string_view key : knownKeys) {
    if (!list.empty()) list += ", ";
    list += key;
  }
  return list;
}

}  // namespace

std::optional<float> ReadNumber(const json& value, const std::string& path, LevelFileErrors& errors, Sign sign) {
  if (!value.is_number()) {
    ReportType(value, path, errors, "a number");
    return std::nullopt;
  }
  const double number = value.get<double>();
  // Written as a negated "within range" so that NaN, which fails every comparison, is refused too.
  // It runs on the double, before the value is narrowed to float.
  if (!(std::fabs(number) <= MAX_MAGNITUDE)) {
    errors.Add(path, fmt::format("{} is out of range; numbers must lie within -{} to {}", number, MAX_MAGNITUDE,
                                 MAX_MAGNITUDE));
    return std::nullopt;
  }
  if (!SignHolds(number, sign)) {
    errors.Add(path, fmt::format("{}, found {}", SignRule(sign), number));
    return std::nullopt;
  }
  return static_cast<float>(number);
}

std::optional<int> ReadInteger(const json& value, const std::string& path, LevelFileErrors& errors, int min,
                               int max) {
  if (!value.is_number()) {
    ReportType(value, path, errors, "a whole number");
    return std::nullopt;
  }
  const double number = value.get<double>();
  // Judged by value and not by how it was written: 3.0 is accepted as 3, while 3.5 is refused.
  if (std::floor(number) != number) {
    errors.Add(path, fmt::format("expected a whole number, found {}", number));
    return std::nullopt;
  }
  // Compared while still a double, because converting one that does not fit an int is undefined
  // behaviour; 1e12 is refused here and never reaches the cast.
  if (number < min || number > max) {
    errors.Add(path, fmt::format("must be from {} to {}, found {}", min, max, number));
    return std::nullopt;
  }
  return static_cast<int>(number);
}

std::optional<std::string> ReadName(const json& value, const std::string& path, LevelFileErrors& errors) {
  if (!value.is_string()) {
    ReportType(value, path, errors, "a string");
    return std::nullopt;
  }
  const auto& text = value.get_ref<const std::string&>();
  if (text.empty()) {
    errors.Add(path, "must not be empty");
    return std::nullopt;
  }
  return text;
}

// Both count checks come before any element is read, so an array of the wrong length gives one
// error and its elements are not looked at. After that every element is read, even when an earlier
// one was bad, since the callback has no way to stop the loop.
void ReadArray(const json& value, const std::string& path, LevelFileErrors& errors, std::size_t minCount,
               std::size_t maxCount, const ElementReader& read) {
  if (!value.is_array()) {
    ReportType(value, path, errors, "an array");
    return;
  }
  if (value.size() < minCount) {
    errors.Add(path, fmt::format("needs at least {} {}", minCount, minCount == 1 ? "entry" : "entries"));
    return;
  }
  if (value.size() > maxCount) {
    errors.Add(path, fmt::format("holds {} entries; at most {} are allowed", value.size(), maxCount));
    return;
  }
  for (std::size_t i = 0; i < value.size(); ++i) read(value[i], IndexPath(path, i));
}

// A value that is not an object is reported once, here. The reader can still be used afterwards:
// its lookups then find nothing and add no further errors, not even for required keys.
JsonObjectReader::JsonObjectReader(const json& value, std::string path, LevelFileErrors& errors,
                                   std::initializer_list<std::string_view> knownKeys)
    : value_(value), path_(std::move(path)), errors_(errors) {
  if (!value_.is_object()) {
    ReportType(value_, path_, errors_, "an object");
    return;
  }
  ReportUnknownKeys(knownKeys);
}

// Reports every unknown key, each with the list of accepted ones, so a misspelt optional key is
// not silently passed over.
void JsonObjectReader::ReportUnknownKeys(std::initializer_list<std::string_view> knownKeys) const {
  for (const auto& [key, unused] : value_.items()) {
    bool known = false;
    for (const std::string_view knownKey : knownKeys) known = known || key == knownKey;
    if (!known) errors_.Add(PathOf(key), "unknown key; the keys here are " + KnownKeyList(knownKeys));
  }
}

// True also for a key whose value is null; it says nothing about whether the value has the right
// type.
bool JsonObjectReader::Has(std::string_view key) const { return IsObject() && value_.contains(key); }

// Null means there is nothing to read, and only a missing required key adds an error. A key set to
// null is still found, so the typed reader then reports it as the wrong type.
const json* JsonObjectReader::Field(std::string_view key, Presence presence) const {
  if (!IsObject()) return nullptr;
  const auto found = value_.find(key);
  if (found != value_.end()) return &*found;
  if (presence == Presence::Required) errors_.Add(PathOf(key), "is required but missing");
  return nullptr;
}

// An empty result can mean an absent optional key or a refused value; only the second leaves an
// error. The integer and name readers below behave the same way.
std::optional<float> JsonObjectReader::Number(std::string_view key, Presence presence, Sign sign) const {
  const json* field = Field(key, presence);
  if (field == nullptr) return std::nullopt;
  return ReadNumber(*field, PathOf(key), errors_, sign);
}

std::optional<int> JsonObjectReader::Integer(std::string_view key, Presence presence, int min, int max) const {
  const json* field = Field(key, presence);
  if (field == nullptr) return std::nullopt;
  return ReadInteger(*field, PathOf(key), errors_, min, max);
}

std::optional<std::string> JsonObjectReader::Name(std::string_view key, Presence presence) const {
  const json* field = Field(key, presence);
  if (field == nullptr) return std::nullopt;
  return ReadName(*field, PathOf(key), errors_);
}

// An absent optional array never calls the reader and skips the count checks, so minCount binds
// only an array that is present.
void JsonObjectReader::Array(std::string_view key, Presence presence, std::size_t minCount, std::size_t maxCount,
                             const ElementReader& read) const {
  const json* field = Field(key, presence);
  if (field == nullptr) return;
  ReadArray(*field, PathOf(key), errors_, minCount, maxCount, read);
}

}  // namespace VelkGames::Tavron::Levels
