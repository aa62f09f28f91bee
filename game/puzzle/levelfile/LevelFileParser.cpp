#include "game/puzzle/levelfile/LevelFileParser.h"

#include "game/puzzle/levelfile/LevelFileLimits.h"
#include "game/puzzle/levelfile/LevelFileReader.h"
#include "game/puzzle/levelfile/LevelFileValidator.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <system_error>

namespace VelkGames::Tavron::Levels {

using nlohmann::json;

namespace {

struct NestedTooDeep {};

// JSON keeps the last of two equal keys and drops the first without a word; an author who
// wrote a key twice is told instead. Paths are built only for a key that repeats, so a
// hostile file cannot make the bookkeeping grow faster than the file.
class DuplicateKeyFinder {
 public:
  explicit DuplicateKeyFinder(LevelFileErrors& errors) : errors_(errors) {}

  bool operator()(int depth, json::parse_event_t event, const json& parsed) {
    if (depth > MAX_NESTING) throw NestedTooDeep{};
    switch (event) {
      case json::parse_event_t::object_start: Open(false); break;
      case json::parse_event_t::array_start: Open(true); break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end: open_.pop_back(); break;
      case json::parse_event_t::key: Key(parsed.get_ref<const std::string&>()); break;
      case json::parse_event_t::value: NextElement(); break;
    }
    return true;
  }

 private:
  struct Container {
    bool isArray = false;
    std::string reachedBy;  // the key or index under which its parent holds it
    std::size_t nextIndex = 0;
    std::string lastKey;
    std::set<std::string> keys;
  };

  std::string NextElement() {
    if (open_.empty()) return "";
    Container& parent = open_.back();
    if (parent.isArray) return '[' + std::to_string(parent.nextIndex++) + ']';
    return parent.lastKey;
  }

  void Open(bool isArray) {
    std::string reachedBy = NextElement();
    open_.push_back({isArray, std::move(reachedBy), 0, {}, {}});
  }

  void Key(const std::string& key) {
    Container& object = open_.back();
    object.lastKey = key;
    if (!object.keys.insert(key).second)
      errors_.Add(FieldPath(PathOfInnermost(), key), "appears twice; a key may be given once");
  }

  std::string PathOfInnermost() const {
    std::string path;
    for (std::size_t i = 1; i < open_.size(); ++i) {
      const std::string& step = open_[i].reachedBy;
      path = step.starts_with('[') ? path + step : FieldPath(path, step);
    }
    return path;
  }

  LevelFileErrors& errors_;
  std::vector<Container> open_;
};

// nlohmann's texts begin with "[json.exception.parse_error.101] "; the author needs the rest.
std::string WithoutExceptionTag(const char* what) {
  const std::string text(what);
  const auto tagEnd = text.find("] ");
  return tagEnd == std::string::npos ? text : text.substr(tagEnd + 2);
}

std::optional<json> ParseJson(std::string_view text, LevelFileErrors& errors) {
  DuplicateKeyFinder duplicates(errors);
  try {
    return json::parse(
        text, [&duplicates](int depth, json::parse_event_t event, json& parsed) {
          return duplicates(depth, event, parsed);
        },
        /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {
    errors.Add("", WithoutExceptionTag(e.what()));
  } catch (const NestedTooDeep&) {
    errors.Add("", fmt::format("values are nested more than {} deep; a level file needs far fewer", MAX_NESTING));
  }
  return std::nullopt;
}

LevelFileResult Failed(LevelFileErrors& errors) { return {std::nullopt, errors.Take()}; }

LevelFileResult Refused(const std::string& fileName, std::string message) {
  LevelFileErrors errors(fileName);
  errors.Add("", std::move(message));
  return Failed(errors);
}

std::string TooLarge(std::uintmax_t size) {
  return fmt::format("the file holds {} bytes; a level file may hold at most {}", size, MAX_FILE_BYTES);
}

LevelFileResult ParseChecked(std::string_view text, const std::string& fileName) {
  LevelFileErrors errors(fileName);
  if (text.size() > MAX_FILE_BYTES) return Refused(fileName, TooLarge(text.size()));
  const std::optional<json> root = ParseJson(text, errors);
  if (!root || !errors.Empty()) return Failed(errors);
  LevelFile level = LevelFileReader(errors).Read(*root);
  if (!errors.Empty()) return Failed(errors);
  LevelFileValidator(level, errors).Validate();
  if (!errors.Empty()) return Failed(errors);
  return {std::move(level), {}};
}

}  // namespace

LevelFileResult ParseLevelFile(std::string_view text, const std::string& fileName) {
  // The checks above report every fault they know; this keeps an unforeseen one (memory
  // running out, a geometry routine giving up) a message rather than a crash of the game.
  try {
    return ParseChecked(text, fileName);
  } catch (const std::exception& e) {
    return Refused(fileName, std::string("could not be read: ") + e.what());
  }
}

LevelFileResult LoadLevelFile(const std::filesystem::path& path) {
  const std::string fileName = path.string();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return Refused(fileName, error ? "cannot open: " + error.message() : "is not a regular file");
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return Refused(fileName, "cannot read its size: " + error.message());
  if (size > MAX_FILE_BYTES) return Refused(fileName, TooLarge(size));

  std::ifstream file(path, std::ios::binary);
  if (!file) return Refused(fileName, "cannot open for reading");
  // One byte past the limit tells a file that grew since its size was taken.
  std::string text(MAX_FILE_BYTES + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (file.bad()) return Refused(fileName, "cannot read");
  text.resize(static_cast<std::size_t>(file.gcount()));
  if (text.size() > MAX_FILE_BYTES) return Refused(fileName, TooLarge(text.size()));
  return ParseLevelFile(text, fileName);
}

}  // namespace VelkGames::Tavron::Levels
