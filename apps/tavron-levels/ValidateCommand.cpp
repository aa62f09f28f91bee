// validate PATH...: the level file validator, every problem of every file.
#include <map>
#include <ostream>

#include "apps/tavron-levels/LevelInputs.h"
#include "apps/tavron-levels/LevelTool.h"
#include "apps/tavron-levels/ToolArguments.h"
#include "game/puzzle/levelfile/LevelFileParser.h"

namespace tavron::levels {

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
