#pragma once
// Parses JSON text into a tree while holding it to bounds: how deep values nest, how many
// elements a list holds, how many keys an object has. A file that passes a bound is refused
// at that moment, so the time to judge any file grows with its size and no faster. Keys
// given twice in one object are reported with their path (JSON itself would keep the last
// and drop the first without a word).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace VelkGames::Tavron::Levels {

struct JsonBounds {
  int maxNesting = 16;               // objects and arrays inside one another
  std::size_t maxListLength = 256;   // elements of any one array
  std::size_t maxObjectKeys = 256;   // keys of any one object
};

class BoundedJsonParser {
 public:
  // Called for a key that repeats: the path of its object ("plates[1]") and the key.
  using DuplicateKeyHandler = std::function<void(const std::string& objectPath, const std::string& key)>;

  explicit BoundedJsonParser(JsonBounds bounds, DuplicateKeyHandler onDuplicateKey = {})
      : bounds_(bounds), onDuplicateKey_(std::move(onDuplicateKey)) {}

  struct Error {
    std::string path;  // the value at fault ("holes"), empty for the text as a whole
    std::string message;
    std::string ToString() const { return path.empty() ? message : path + ": " + message; }
  };

  // The tree, or none with `error` saying what is wrong. Comments are allowed, as
  // hand-written files have them.
  std::optional<nlohmann::json> Parse(std::string_view text, Error& error) const;

 private:
  JsonBounds bounds_;
  DuplicateKeyHandler onDuplicateKey_;
};

}  // namespace VelkGames::Tavron::Levels
