// agree PATH...: the rule model and the real board, move by move, on the same sequences.
#include <chrono>
#include <ostream>

#include <fmt/format.h>

#include "apps/tavron-levels/CommandSupport.h"
#include "apps/tavron-levels/LevelInputs.h"
#include "apps/tavron-levels/LevelTool.h"
#include "game/bot/RulesAgreement.h"
#include "game/bot/TapSequence.h"

namespace tavron::levels {

using namespace VelkGames::Tavron::Bot;
namespace Rules = VelkGames::Tavron::Rules;

// Plays each level on the rule model and on the headless game through CheckAgreement and adds the
// reports up. Bad arguments or unreadable inputs end the command before any level is played, while
// a level that can not be loaded or built is counted as refused and the rest still run.
int AgreeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ToolArguments::Parse(args, {{"sequences", "moves", "seed"}, {"quiet"}}, error);
  if (!parsed || parsed->positional().empty()) {
    err << "agree: " << (parsed ? "name at least one level file or folder" : error) << "\n";
    return EXIT_USAGE;
  }
  const AgreementOptions defaults;
  const auto sequences = parsed->Number("sequences", defaults.sequences, 0, 1e7, error);
  const auto moves = parsed->Number("moves", defaults.maxMoves, 1, 10000, error);
  // The upper bound is the largest 32-bit unsigned value, so the cast to std::uint32_t below loses
  // nothing.
  const auto seed = parsed->Number("seed", defaults.seed, 0, 4294967295.0, error);
  if (!sequences || !moves || !seed) {
    err << "agree: " << error << "\n";
    return EXIT_USAGE;
  }
  const LevelInputs inputs = CollectLevelInputs(parsed->positional());
  for (const auto& message : inputs.unreadable) err << message << "\n";
  for (const auto& message : inputs.catalogueErrors) err << message << "\n";
  if (!inputs.unreadable.empty() || !inputs.catalogueErrors.empty()) return EXIT_USAGE;

  AgreementOptions options;
  options.sequences = static_cast<int>(*sequences);
  options.maxMoves = static_cast<int>(*moves);
  // One game serves all the levels, so it is built once, outside the loop.
  HeadlessGame game;
  AgreementReport total;
  int levels = 0, refused = 0;
  const auto started = std::chrono::steady_clock::now();
  for (const auto& file : inputs.levelFiles) {
    const auto level = LoadLevelOrReport(file, err);
    if (!level) {
      ++refused;
      continue;
    }
    const Rules::RuleBoardBuild built = Rules::RuleBoard::Build(*level);
    if (!built.ok()) {
      err << built.error << "\n";
      ++refused;
      continue;
    }
    // Each level its own random sequences, the same ones on every run with the same seed.
    options.seed = static_cast<std::uint32_t>(*seed) + static_cast<std::uint32_t>(levels) * 7919u;
    // The stored solution is looked up by the level's id in the folder of the level file. Without
    // one a null pointer is passed on.
    const auto stored = LoadStoredSolution(file.parent_path(), level->id);
    const AgreementReport report = CheckAgreement(game, *level, *built.board, stored ? &*stored : nullptr, options);
    // Only compared levels are counted, and the count also sets the next level's seed: with seed 1
    // the second compared level gets 1 + 7919 = 7920.
    ++levels;
    // Disagreements go to the output stream and progress to the error stream, so the results can
    // be redirected on their own.
    for (const auto& difference : report.disagreements) out << difference << "\n";
    if (!parsed->Has("quiet"))
      err << fmt::format("agree: {}: {} sequences{}, {} moves compared, {} disagreements\n", level->id, report.sequences,
                         stored ? " (the stored solution first)" : "", report.movesCompared, report.disagreements.size());
    total.sequences += report.sequences;
    total.movesCompared += report.movesCompared;
    total.outOfTime += report.outOfTime;
    total.disagreements.insert(total.disagreements.end(), report.disagreements.begin(), report.disagreements.end());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  out << fmt::format("{} levels, {} sequences, {} moves compared, {} disagreements", levels, total.sequences,
                     total.movesCompared, total.disagreements.size());
  if (total.outOfTime) out << fmt::format(", {} sequences ended by the clock", total.outOfTime);
  out << fmt::format(" ({:.1f} s)\n", seconds);
  // A refused level outweighs the comparison: the exit code is then EXIT_USAGE even if
  // disagreements were found.
  if (refused) return EXIT_USAGE;
  return total.disagreements.empty() ? EXIT_OK : EXIT_FAILED;
}

}  // namespace tavron::levels
