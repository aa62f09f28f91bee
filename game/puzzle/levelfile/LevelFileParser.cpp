#include "game/puzzle/levelfile/LevelFileParser.h"

#include "game/puzzle/levelfile/BoundedJsonParser.h"
#include "game/puzzle/levelfile/LevelFileLimits.h"
#include "game/puzzle/levelfile/LevelFileReader.h"
#include "game/puzzle/levelfile/LevelFileValidator.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace VelkGames::Tavron::Levels {

using nlohmann::json;

namespace {

// Nothing in a board comes near these; a file past them is refused while it is read.
constexpr JsonBounds LEVEL_FILE_BOUNDS{MAX_NESTING, MAX_ENTRIES, MAX_ENTRIES};

std::optional<json> ParseJson(std::string_view text, LevelFileErrors& errors) {
  const BoundedJsonParser parser(LEVEL_FILE_BOUNDS, [&errors](const std::string& objectPath, const std::string& key) {
    errors.Add(FieldPath(objectPath, key), "appears twice; a key may be given once");
  });
  BoundedJsonParser::Error error;
  std::optional<json> root = parser.Parse(text, error);
  if (!root) {
    if (error.message.starts_with("values are nested")) error.message += "; a level file needs far fewer";
    errors.Add(error.path, error.message);
  }
  return root;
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
