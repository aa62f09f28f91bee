// validate PATH...: the level file validator, every problem of every file.
#include <map>
#include <ostream>

#include "apps/tavron-levels/LevelInputs.h"
#include "apps/tavron-levels/LevelTool.h"
#include "apps/tavron-levels/ToolArguments.h"
#include "game/puzzle/levelfile/LevelFileParser.h"
#include "game/puzzle/levelfile/StoredSolution.h"

namespace tavron::levels {

namespace {

// A board that asks for the guided tap hand needs a stored solution the game can show: whole
// moves (two taps each) on holes of the board. Empty when it has one, or asks for none.
std::string GuideProblem(const VelkGames::Tavron::Levels::LevelFile& level, const std::filesystem::path& file) {
  if (!level.guidedTaps) return "";
  const auto solution = VelkGames::Tavron::Levels::ReadStoredSolution(file.parent_path(), level.id);
  if (!solution.ok()) return solution.error;
  if (solution.taps.empty() || solution.taps.size() % 2 != 0) return "the stored solution is not whole moves (two taps each)";
  for (const std::string& tap : solution.taps) {
    bool onBoard = false;
    for (const auto& hole : level.holes) onBoard = onBoard || hole.name == tap;
    if (!onBoard) return "the stored solution taps \"" + tap + "\", which is no hole of this board";
  }
  return "";
}

}  // namespace

int ValidateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ToolArguments::Parse(args, {}, error);
  if (!parsed || parsed->positional().empty()) {
    err << "validate: " << (parsed ? "name at least one level file or folder" : error) << "\n";
    return EXIT_USAGE;
  }
  const LevelInputs inputs = CollectLevelInputs(parsed->positional());
  for (const auto& message : inputs.unreadable) err << message << "\n";
  for (const auto& message : inputs.catalogueErrors) err << message << "\n";

  int bad = 0;
  std::map<std::string, std::string> fileOfId;  // two files of one id would share a solution
  for (const auto& file : inputs.levelFiles) {
    const auto result = VelkGames::Tavron::Levels::LoadLevelFile(file);
    for (const auto& problem : result.errors) err << problem.ToString() << "\n";
    if (!result.ok()) {
      ++bad;
      continue;
    }
    if (const std::string problem = GuideProblem(*result.level, file); !problem.empty()) {
      err << file.string() << ": guidedTaps: " << problem << "\n";
      ++bad;
    }
    const auto [at, fresh] = fileOfId.emplace(result.level->id, file.string());
    if (!fresh) {
      err << file.string() << ": id: \"" << result.level->id << "\" is also the id of " << at->second << "\n";
      ++bad;
    }
  }
  const size_t checked = inputs.levelFiles.size();
  out << checked << (checked == 1 ? " level file" : " level files") << " checked, " << bad << " bad";
  if (!inputs.catalogueErrors.empty()) out << ", " << inputs.catalogueErrors.size() << " catalogue problems";
  out << "\n";
  const bool clean = bad == 0 && inputs.catalogueErrors.empty();
  if (!inputs.unreadable.empty()) return EXIT_USAGE;
  return clean ? EXIT_OK : EXIT_FAILED;
}

}  // namespace tavron::levels
