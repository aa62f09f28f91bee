#include "game/flow/catalogue/LevelCatalogue.h"

#include <fmt/format.h>


#include "engine/platform/Log.h"
#include "game/flow/catalogue/CatalogueFile.h"
#include "game/flow/levels/BonusLevelData.h"
#include "game/flow/levels/LevelData.h"
#include "game/flow/levels/UnreadableLevel.h"
#include "game/puzzle/board/BoardBuilder.h"
#include "game/puzzle/levelfile/LevelFileParser.h"
#include "game/puzzle/levelfile/StoredSolution.h"

namespace VelkGames::Tavron::Levels {

namespace {

using Systems::Levels::Data::AllLevels;
using Systems::Levels::Data::BaseLevel;
using Systems::Levels::Data::BonusLevelData;
using Systems::Levels::Data::LevelData;
using Systems::Levels::Data::UnreadableLevel;

// A broken board can have many faults; the first few say enough in one log line.
constexpr std::size_t MAX_ERRORS_SHOWN = 3;

std::string JoinErrors(const std::vector<LevelFileError>& errors) {
  std::string joined;
  for (std::size_t i = 0; i < errors.size() && i < MAX_ERRORS_SHOWN; ++i) {
    if (i) joined += "; ";
    joined += errors[i].ToString();
  }
  if (errors.size() > MAX_ERRORS_SHOWN) joined += fmt::format(" (and {} more)", errors.size() - MAX_ERRORS_SHOWN);
  return joined;
}

// A board that asks for the guided tap hand is guided by its stored solution. Without one
// the level still plays, only unguided, and the log says why.
void FillGuide(LevelFile& level, const std::filesystem::path& folder, const std::string& id) {
  if (!level.guidedTaps) return;
  TapSequenceParse solution = ReadStoredSolution(folder, id);
  if (!solution.ok() || solution.taps.empty() || solution.taps.size() % 2 != 0) {
    const std::string why = !solution.ok() ? solution.error : "a solution of whole moves (two taps each) is needed";
    eng::Log::Warning(fmt::format("Level {} asks for guided taps but has no usable solution: {}", id, why));
    return;
  }
  level.guide = std::move(solution.taps);
}

// The level of an entry, or none with `why` set.
std::shared_ptr<BaseLevel> MakeLevel(const CatalogueEntry& entry, const std::filesystem::path& folder, std::string& why) {
  std::shared_ptr<BaseLevel> level;
  if (entry.bonus) {
    level = std::make_shared<BonusLevelData>();
  } else {
    LevelFileResult file = LoadLevelFile(entry.path);
    if (!file.ok()) {
      why = JoinErrors(file.errors);
      return nullptr;
    }
    // The level clock fails a level with no time as soon as it is played, so a catalogue
    // level without a time limit could never be won.
    if (file.level->duration <= 0) {
      why = entry.path.filename().string() + ": duration: a catalogue level needs a time limit of more than 0 seconds";
      return nullptr;
    }
    auto puzzle = std::make_shared<LevelData>();
    puzzle->levelDuration = file.level->duration;
    puzzle->difficulty = entry.difficulty;
    puzzle->ID(entry.id.empty() ? file.level->id : entry.id);
    FillGuide(*file.level, folder, puzzle->ID());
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

}  // namespace

LevelCatalogue::Result LevelCatalogue::Load(const std::filesystem::path& folder) {
  Result result;
  const CatalogueFile catalogue = CatalogueFile::Read(folder);
  if (!catalogue.usable()) {
    result.problems.push_back(
        fmt::format("The level catalogue {} can not be used: {}", catalogue.path.string(), catalogue.problem));
    eng::Log::Error(result.problems.back());
    return result;
  }

  result.levels = std::make_shared<AllLevels>();
  for (std::size_t i = 0; i < catalogue.entries.size(); ++i) {
    const CatalogueEntry& entry = catalogue.entries[i];
    std::string problem = entry.problem;
    std::shared_ptr<BaseLevel> level = problem.empty() ? MakeLevel(entry, folder, problem) : nullptr;
    if (level && !entry.warning.empty())
      eng::Log::Warning(fmt::format("Level catalogue entry {}{}: {}", i, entry.Label(), entry.warning));
    if (!level) {
      result.problems.push_back(
          fmt::format("Level catalogue entry {}{} can not be played: {}", i, entry.Label(), problem));
      eng::Log::Warning(result.problems.back());
      level = std::make_shared<UnreadableLevel>(problem);
      level->ID(entry.id.empty() ? entry.path.stem().string() : entry.id);
    }
    result.levels->Levels.push_back(std::move(level));
  }
  return result;
}

}  // namespace VelkGames::Tavron::Levels
