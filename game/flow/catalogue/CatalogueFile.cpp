/*
 * Turns the catalogue's JSON into a list of level entries. ReadFile has ReadText fetch the text,
 * then gives it to Parse, which checks the outline and passes each listed value to ReadEntry.
 * Failures come back as words: trouble with the whole file sets the catalogue's problem and leaves
 * no entries, trouble with one level sets that entry's problem, and an unusable difficulty only
 * sets a warning.
 */
#include "game/flow/catalogue/CatalogueFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/content/ContentCatalogue.h"
#include "game/puzzle/levelfile/BoundedJsonParser.h"

namespace VelkGames::Tavron::Levels {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The catalogue nests a list of objects of strings; nothing deeper.
constexpr JsonBounds CATALOGUE_BOUNDS{4, CatalogueFile::MAX_ENTRIES, 16};

// A label is no reason to lose a level: a figure that cannot be used is only left out.
void ReadDifficulty(const json& field, CatalogueEntry& entry) {
  if (!field.is_number()) {
    entry.warning = "'difficulty' must be a number, found " + std::string(field.type_name()) + "; left out";
    return;
  }
  const double figure = field.get<double>();
  // Written as a negated range so that a NaN, which fails every comparison, is left out too. Both
  // ends of the range are accepted.
  if (!(figure >= 0 && figure <= CatalogueFile::MAX_DIFFICULTY)) {
    entry.warning = fmt::format("'difficulty' {} is not from 0 to {}; left out", figure, CatalogueFile::MAX_DIFFICULTY);
    return;
  }
  entry.difficulty = figure;
}

// Why an entry cannot be used, or empty when it can.
std::string ReadEntry(const json& value, CatalogueEntry& entry) {
  // A bare string is short for an object with only 'file'.
  if (value.is_string()) {
    entry.file = value.get<std::string>();
    return entry.file.empty() ? "the file name is empty" : "";
  }
  if (!value.is_object()) return "expected a file name or an object, found " + std::string(value.type_name());
  for (const auto& [key, field] : value.items()) {
    if (key == "difficulty") {
      ReadDifficulty(field, entry);
      continue;
    }
    if (key != "file" && key != "id" && key != "controller" && key != "bonus")
      return "unknown key '" + key + "' (allowed: file, id, controller, bonus, difficulty)";
    // Past this loop every key except difficulty is known to hold a string, so the string reads
    // below cannot fail on the type.
    if (!field.is_string()) return "'" + key + "' must be a string, found " + std::string(field.type_name());
  }
  if (value.contains("controller")) entry.controller = value["controller"].get<std::string>();
  if (value.contains("bonus")) {
    // Filled in before the 'file' check so that a refused bonus entry still has an id for Label to
    // show. The bonus value is the id, and 'id' itself is not read on this path.
    entry.bonus = true;
    entry.id = value["bonus"].get<std::string>();
    if (value.contains("file")) return "a bonus level has no board file";
    return "";
  }
  if (value.contains("id")) entry.id = value["id"].get<std::string>();
  if (!value.contains("file")) return "missing 'file'";
  entry.file = value["file"].get<std::string>();
  return entry.file.empty() ? "the file name is empty" : "";
}

// The file's text, refusing anything but a plain file of a catalogue's size. The file is
// opened without waiting, so a pipe put in its place cannot hold the game up.
std::string ReadText(const fs::path& path, std::string& why) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    why = std::strerror(errno);
    return {};
  }
  if (S_ISDIR(info.st_mode)) {
    why = "it is a folder, not a file";
    return {};
  }
  if (!S_ISREG(info.st_mode)) {
    why = "it is not a plain file";
    return {};
  }
  // The size is signed in stat, hence the cast before comparing.
  if (static_cast<std::uintmax_t>(info.st_size) > CatalogueFile::MAX_BYTES) {
    why = fmt::format("{} bytes is more than a catalogue can be ({} bytes)", info.st_size, CatalogueFile::MAX_BYTES);
    return {};
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return {};
  }
  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before it delivered data, so it is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = std::strerror(errno);
      break;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    // The size from stat can be out of date by now, so the limit is checked again on what was
    // really read.
    if (text.size() > CatalogueFile::MAX_BYTES) {
      why = fmt::format("it grew past {} bytes while it was read", CatalogueFile::MAX_BYTES);
      break;
    }
  }
  ::close(fd);
  // The message must be empty on entry, since it decides the result here: text gathered before a
  // failure is dropped, never returned in part.
  return why.empty() ? text : std::string();
}

}  // namespace

// Starts with a space so it can be appended straight to a message: a bonus level with id b1 gives
// " (b1)". The file name wins over the id.
std::string CatalogueEntry::Label() const {
  if (!file.empty()) return " (" + file + ")";
  return id.empty() ? "" : " (" + id + ")";
}

CatalogueFile CatalogueFile::Parse(std::string_view text, const fs::path& contentFolder, const std::string& fileName) {
  CatalogueFile catalogue;
  catalogue.path = contentFolder / fileName;
  BoundedJsonParser::Error error;
  const std::optional<json> root = BoundedJsonParser(CATALOGUE_BOUNDS).Parse(text, error);
  if (!root) {
    // An error located at the list itself, not inside one of its entries, is reported as too many
    // levels.
    catalogue.problem = error.path == "levels" ? fmt::format("it lists more than {} levels", MAX_ENTRIES)
                                               : "it is not valid JSON (" + error.ToString() + ")";
    return catalogue;
  }
  // The order matters: a const json may be indexed only once it is known to be an object that has
  // the key.
  if (!root->is_object() || !root->contains("levels") || !(*root)["levels"].is_array()) {
    catalogue.problem = "it needs a \"levels\" list";
    return catalogue;
  }
  const json& levels = (*root)["levels"];
  catalogue.entries.reserve(levels.size());
  for (const json& value : levels) {
    CatalogueEntry entry;
    entry.problem = ReadEntry(value, entry);
    // Bonus levels have no board file, so their path stays unset.
    if (entry.usable() && !entry.bonus) {
      entry.path = eng::ResolveInsideContent(contentFolder, entry.file, entry.problem);
    }
    // Added even when it has a problem, so entries match the list in count and order: three levels
    // with a bad second one still give three entries.
    catalogue.entries.push_back(std::move(entry));
  }
  return catalogue;
}

CatalogueFile CatalogueFile::Read(const fs::path& contentFolder) { return ReadFile(contentFolder / FILE_NAME); }

CatalogueFile CatalogueFile::ReadFile(const fs::path& catalogueFile) {
  // A bare file name has no parent, so the current folder is used; "data/x.json" gives "data".
  const fs::path folder = catalogueFile.has_parent_path() ? catalogueFile.parent_path() : fs::path(".");
  std::string why;
  const std::string text = ReadText(catalogueFile, why);
  // Success is judged by the message, not the text: an empty file has no message here and goes on
  // to Parse.
  if (!why.empty()) {
    CatalogueFile catalogue;
    catalogue.path = catalogueFile;
    catalogue.problem = why;
    return catalogue;
  }
  return Parse(text, folder, catalogueFile.filename().string());
}

}  // namespace VelkGames::Tavron::Levels
