#include "game/flow/catalogue/LevelCatalogue.h"

#include <fmt/format.h>

#include <map>

#include "engine/content/ContentLoader.h"
#include "engine/platform/Log.h"
#include "game/flow/catalogue/CatalogueFile.h"
#include "game/flow/levels/BonusLevelData.h"
#include "game/flow/levels/LevelData.h"
#include "game/flow/levels/UnreadableLevel.h"
#include "game/puzzle/board/BoardBuilder.h"
#include "game/puzzle/levelfile/LevelFileLimits.h"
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

// The boards the content loader reads, by the file each entry names: every load is started
// before the first is waited for, so the worker reads them while the main thread parses.
class BoardTexts {
 public:
  BoardTexts(eng::ContentLoader* content, const CatalogueFile& catalogue) : content_(content) {
    if (!content_) return;
    std::map<std::filesystem::path, std::string> keyOfFile;
    for (const eng::ResourceLocation& entry : content_->catalogue().entries())
      if (entry.type == eng::ContentType::Text && entry.usable()) keyOfFile.emplace(entry.path, entry.key);
    for (const CatalogueEntry& entry : catalogue.entries) {
      if (!entry.usable() || entry.bonus) continue;
      const auto key = keyOfFile.find(entry.path);
      if (key != keyOfFile.end() && !loads_.contains(entry.path))
        loads_.emplace(entry.path, content_->LoadAsset<eng::TextAsset>(key->second));
    }
  }
  ~BoardTexts() {
    for (auto& [path, op] : loads_) content_->Release(op);
  }
  BoardTexts(const BoardTexts&) = delete;
  BoardTexts& operator=(const BoardTexts&) = delete;

  // The board file through the loader when it has it, else from the disk.
  LevelFileResult Board(const std::filesystem::path& path) {
    const auto found = loads_.find(path);
    if (found == loads_.end()) return LoadLevelFile(path);
    const eng::ContentHandle& op = found->second;
    content_->WaitForCompletion(op);
    const std::shared_ptr<const eng::TextAsset> text = op->Result<eng::TextAsset>();
    if (!text) return Refused(path.string(), op->IsDone() ? op->Error() : "was not read in time");
    if (text->text.size() > MAX_FILE_BYTES)
      return Refused(path.string(), fmt::format("is {} bytes, more than the {} a level file may have", text->text.size(),
                                                MAX_FILE_BYTES));
    return ParseLevelFile(text->text, path.string());
  }

 private:
  static LevelFileResult Refused(const std::string& file, const std::string& why) {
    LevelFileResult result;
    result.errors.push_back({file, "", why});
    return result;
  }

  eng::ContentLoader* content_;
  std::map<std::filesystem::path, eng::ContentHandle> loads_;
};

// The level of an entry, or none with `why` set.
std::shared_ptr<BaseLevel> MakeLevel(const CatalogueEntry& entry, const std::filesystem::path& folder, BoardTexts& boards,
                                     std::string& why) {
  std::shared_ptr<BaseLevel> level;
  if (entry.bonus) {
    level = std::make_shared<BonusLevelData>();
  } else {
    LevelFileResult file = boards.Board(entry.path);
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

LevelCatalogue::Result LevelCatalogue::Load(const std::filesystem::path& folder, eng::ContentLoader* content) {
  Result result;
  const CatalogueFile catalogue = CatalogueFile::Read(folder);
  if (!catalogue.usable()) {
    result.problems.push_back(
        fmt::format("The level catalogue {} can not be used: {}", catalogue.path.string(), catalogue.problem));
    eng::Log::Error(result.problems.back());
    return result;
  }

  result.levels = std::make_shared<AllLevels>();
  BoardTexts boards(content, catalogue);
  for (std::size_t i = 0; i < catalogue.entries.size(); ++i) {
    const CatalogueEntry& entry = catalogue.entries[i];
    std::string problem = entry.problem;
    std::shared_ptr<BaseLevel> level = problem.empty() ? MakeLevel(entry, folder, boards, problem) : nullptr;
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
