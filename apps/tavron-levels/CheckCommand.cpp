// check FILE: what every shipped level is held to, in one run of the tool: its stored
// solution played at a player's pace wins with time to spare, the rule model and the real
// board agree on that solution and on a few random sequences, and a fresh quick search on
// the rule model finds a win that holds on the real board.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>

#include <fmt/format.h>

#include "apps/tavron-levels/CommandSupport.h"
#include "apps/tavron-levels/LevelCatalogue.h"
#include "apps/tavron-levels/LevelTool.h"

namespace tavron::levels {

namespace {

// The option's text when given (already checked to be a number in range), else the default.
std::string OptionText(const ToolArguments& args, const std::string& option, const char* fallback) {
  return args.Value(option).value_or(fallback);
}

}  // namespace

int CheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ToolArguments::Parse(args, {{"pace", "margin", "sequences", "seed"}, {}}, error);
  if (!parsed || parsed->positional().size() != 1) {
    err << "check: " << (parsed ? "name one level file" : error) << "\n";
    return EXIT_USAGE;
  }
  const bool numbersFit = parsed->Number("pace", 2, 0, 3600, error) && parsed->Number("margin", 1.5, 0, 100, error) &&
                          parsed->Number("sequences", 5, 0, 1e7, error) &&
                          parsed->Number("seed", 1, 0, 4294967295.0, error);
  if (!numbersFit) {
    err << "check: " << error << "\n";
    return EXIT_USAGE;
  }
  const std::string file = parsed->positional().front();
  const auto level = LoadLevelOrReport(file, err);
  if (!level) return EXIT_FAILED;
  const std::filesystem::path solution = LevelCatalogue::SolutionPath(file, level->id);
  if (!std::filesystem::is_regular_file(solution)) {
    err << "check: " << level->id << ": no stored solution at " << solution.string() << "\n";
    return EXIT_FAILED;
  }

  int worst = EXIT_OK;
  const auto note = [&](const char* step, int status) {
    if (status != EXIT_OK) err << "check: " << level->id << ": " << step << " failed\n";
    worst = std::max(worst, status);
  };
  // The play's event log is only worth reading when the play went wrong.
  std::ostringstream played;
  const int play = PlayCommand({file, "--taps-file", solution.string(), "--pace", OptionText(*parsed, "pace", "2"),
                                "--expect", "won", "--margin", OptionText(*parsed, "margin", "1.5")},
                               played, err);
  if (play != EXIT_OK) out << played.str();
  note("the stored solution at a player's pace", play);
  note("the rule model's agreement with the board",
       AgreeCommand({file, "--quiet", "--sequences", OptionText(*parsed, "sequences", "5"), "--seed",
                     OptionText(*parsed, "seed", "1")},
                    out, err));
  note("a fresh search", SolveCommand({file, "--quiet", "--shortest-share", "0"}, out, err));
  if (worst == EXIT_OK) out << fmt::format("check: {}: passed\n", level->id);
  return worst;
}

}  // namespace tavron::levels
