#include "game/flow/catalogue/LevelCatalogue.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/Log.h"
#include "game/flow/levels/BonusLevelData.h"
#include "game/flow/levels/LevelData.h"
#include "game/puzzle/board/BoardBuilder.h"
#include "game/puzzle/levelfile/LevelFileParser.h"

namespace VelkGames::Tavron::Levels {

namespace {

using Systems::Levels::Data::AllLevels;
using Systems::Levels::Data::BaseLevel;
using Systems::Levels::Data::BonusLevelData;
using Systems::Levels::Data::LevelData;
using json = nlohmann::json;

// A catalogue lists file names; anything near this size is not one.
constexpr std::uintmax_t MAX_CATALOGUE_BYTES = 1 << 20;
// A broken board can have many faults; the first few say enough in one log line.
constexpr std::size_t MAX_ERRORS_SHOWN = 3;

// One entry as the catalogue wrote it.
struct Entry {
  std::string file;
  std::string id;
  std::string controller;
  bool bonus = false;
};

// Why an entry cannot be used, or empty when it can.
std::string ReadEntry(const json& value, Entry& entry) {
  if (value.is_string()) {
    entry.file = value.get<std::string>();
    return entry.file.empty() ? "the file name is empty" : "";
  }
  if (!value.is_object()) return "expected a file name or an object, found " + std::string(value.type_name());
  for (const auto& [key, field] : value.items()) {
    if (key != "file" && key != "id" && key != "controller" && key != "bonus") return "unknown key '" + key + "'";
    if (!field.is_string()) return "'" + key + "' must be a string, found " + std::string(field.type_name());
  }
  if (value.contains("bonus")) {
    if (value.contains("file")) return "a bonus level has no board file";
    entry.bonus = true;
    entry.id = value["bonus"].get<std::string>();
  } else {
    if (!value.contains("file")) return "missing 'file'";
    entry.file = value["file"].get<std::string>();
    if (entry.file.empty()) return "the file name is empty";
    if (value.contains("id")) entry.id = value["id"].get<std::string>();
  }
  if (value.contains("controller")) entry.controller = value["controller"].get<std::string>();
  return "";
}

std::string JoinErrors(const std::vector<LevelFileError>& errors) {
  std::string joined;
  for (std::size_t i = 0; i < errors.size() && i < MAX_ERRORS_SHOWN; ++i) {
    if (i) joined += "; ";
    joined += errors[i].ToString();
  }
  if (errors.size() > MAX_ERRORS_SHOWN) joined += fmt::format(" (and {} more)", errors.size() - MAX_ERRORS_SHOWN);
  return joined;
}

// The level of an entry, or none with `why` set.
std::shared_ptr<BaseLevel> MakeLevel(const Entry& entry, const std::filesystem::path& folder, std::string& why) {
  std::shared_ptr<BaseLevel> level;
  if (entry.bonus) {
    level = std::make_shared<BonusLevelData>();
  } else {
    LevelFileResult file = LoadLevelFile(folder / entry.file);
    if (!file.ok()) {
      why = JoinErrors(file.errors);
      return nullptr;
    }
    // The level clock fails a level with no time as soon as it is played, so a catalogue
    // level without a time limit could never be won.
    if (file.level->duration <= 0) {
      why = (folder / entry.file).filename().string() + ": duration: a catalogue level needs a time limit of more than 0 seconds";
      return nullptr;
    }
    auto puzzle = std::make_shared<LevelData>();
    puzzle->levelDuration = file.level->duration;
    puzzle->ID(entry.id.empty() ? file.level->id : entry.id);
    puzzle->LevelHandler = Board::BuildBoardPrefab(std::move(*file.level));
    level = puzzle;
  }
  if (entry.bonus) level->ID(entry.id);
  if (!entry.controller.empty()) {
    level->SetLevelControllerType(entry.controller);
    if (!level->LevelControllerType()) {
      why = "'" + entry.controller + "' names no level controller";
      return nullptr;
    }
  }
  return level;
}

std::string ReadCatalogueText(const std::filesystem::path& path, std::string& why) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) {
    why = error.message();
    return {};
  }
  if (size > MAX_CATALOGUE_BYTES) {
    why = fmt::format("{} bytes is more than a catalogue can be ({} bytes)", size, MAX_CATALOGUE_BYTES);
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) why = "it can not be read";
  return text.str();
}

}  // namespace

LevelCatalogue::Result LevelCatalogue::Load(const std::filesystem::path& folder) {
  Result result;
  const std::filesystem::path path = folder / CATALOGUE_FILE;
  auto fail = [&](const std::string& why) {
    result.problems.push_back(fmt::format("The level catalogue {} can not be used: {}", path.string(), why));
    eng::Log::Error(result.problems.back());
    return result;
  };

  std::string why;
  const std::string text = ReadCatalogueText(path, why);
  if (!why.empty()) return fail(why);
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (root.is_discarded()) return fail("it is not valid JSON");
  if (!root.is_object() || !root.contains("levels") || !root["levels"].is_array())
    return fail("it needs a \"levels\" list");

  result.levels = std::make_shared<AllLevels>();
  const json& entries = root["levels"];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry entry;
    std::string problem = ReadEntry(entries[i], entry);
    std::shared_ptr<BaseLevel> level = problem.empty() ? MakeLevel(entry, folder, problem) : nullptr;
    if (level) {
      result.levels->Levels.push_back(std::move(level));
      continue;
    }
    const std::string name = entry.file.empty() ? (entry.id.empty() ? "" : " (" + entry.id + ")") : " (" + entry.file + ")";
    result.problems.push_back(fmt::format("Level catalogue entry {}{} is left out: {}", i, name, problem));
    eng::Log::Warning(result.problems.back());
  }
  return result;
}

}  // namespace VelkGames::Tavron::Levels
