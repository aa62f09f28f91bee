// solve PATH...: a winning tap sequence for each level, found by playing the real board.
#include <chrono>
#include <cmath>
#include <fstream>
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "apps/tavron-levels/CommandSupport.h"
#include "apps/tavron-levels/LevelCatalogue.h"
#include "apps/tavron-levels/LevelInputs.h"
#include "apps/tavron-levels/LevelTool.h"
#include "game/bot/SolutionSearch.h"
#include "game/bot/TapSequence.h"

namespace tavron::levels {

namespace {

using namespace VelkGames::Tavron::Bot;

double Rounded(double value, double unit) { return std::round(value / unit) * unit; }

nlohmann::ordered_json ResultJson(const std::string& id, const SearchResult& result) {
  nlohmann::ordered_json json;
  json["level"] = id;
  json["solved"] = result.solved;
  json["moves"] = result.solution.size();
  json["taps"] = FormatTapSequence(TapsOf(result.solution));
  json["states"] = result.statesExplored;
  json["moves_simulated"] = result.movesSimulated;
  json["restores"] = result.restores;
  json["losing_moves"] = result.losses;
  json["loss_share"] = Rounded(result.LossShare(), 0.001);
  json["branching"] = Rounded(result.branching, 0.01);
  json["difficulty"] = result.Difficulty();
  json["seconds"] = Rounded(result.seconds, 0.001);
  if (result.replayMismatches) json["replay_mismatches"] = result.replayMismatches;
  return json;
}

void PrintResult(const std::string& id, const SearchResult& result, std::ostream& out) {
  if (!result.solved) {
    out << fmt::format("{}: no solution within the budget ({} states, {} moves simulated, {:.2f} s)\n", id,
                       result.statesExplored, result.movesSimulated, result.seconds);
    return;
  }
  out << fmt::format("{}: {} moves, {} states, {} moves simulated, {:.2f} s; difficulty {} (branching {:.1f}, "
                     "losing moves {:.1f}%)\n",
                     id, result.solution.size(), result.statesExplored, result.movesSimulated, result.seconds,
                     result.Difficulty(), result.branching, 100 * result.LossShare());
  out << "  taps: " << FormatTapSequence(TapsOf(result.solution)) << "\n";
}

bool WriteSolution(const std::filesystem::path& levelFile, const std::string& id, const SearchResult& result,
                   std::ostream& err) {
  const auto path = LevelCatalogue::SolutionPath(levelFile, id);
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  // Written beside and renamed, so a stored solution is never left half written.
  const auto partial = std::filesystem::path(path.string() + ".partial");
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << FormatTapSequence(TapsOf(result.solution)) << "\n";
    if (!file.flush()) {
      err << path.string() << ": cannot be written\n";
      return false;
    }
  }
  std::filesystem::rename(partial, path, ignored);
  if (ignored) err << path.string() << ": cannot be written: " << ignored.message() << "\n";
  return !ignored;
}

}  // namespace

int SolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed =
      ToolArguments::Parse(args, {{"budget", "weight"}, {"write-solutions", "json", "quiet"}}, error);
  if (!parsed || parsed->positional().empty()) {
    err << "solve: " << (parsed ? "name at least one level file or folder" : error) << "\n";
    return EXIT_USAGE;
  }
  const auto budget = parsed->Number("budget", SearchOptions{}.moveBudget, 1, 1e9, error);
  const auto weight = parsed->Number("weight", SearchOptions{}.heuristicWeight, 1, 100, error);
  if (!budget || !weight) {
    err << "solve: " << error << "\n";
    return EXIT_USAGE;
  }
  const LevelInputs inputs = CollectLevelInputs(parsed->positional());
  for (const auto& path : inputs.missing) err << path << ": no such file or folder\n";
  for (const auto& message : inputs.catalogueErrors) err << message << "\n";
  if (!inputs.missing.empty() || !inputs.catalogueErrors.empty()) return EXIT_USAGE;

  const bool json = parsed->Has("json");
  const bool quiet = parsed->Has("quiet");
  HeadlessGame game;
  int unsolved = 0;
  long totalStates = 0, totalMoves = 0;
  const auto started = std::chrono::steady_clock::now();
  for (const auto& file : inputs.levelFiles) {
    const auto level = LoadLevelOrReport(file, err);
    if (!level) {
      ++unsolved;
      continue;
    }
    SearchOptions options;
    options.moveBudget = static_cast<long>(*budget);
    options.heuristicWeight = *weight;
    if (!quiet)
      options.progress = [&err, id = level->id](const SearchProgress& p) {
        err << fmt::format("solve: {}: {} states, {} moves simulated, {} rebuilds, best {} screws left, {:.1f} s\n",
                           id, p.states, p.moves, p.restores, p.bestRemaining, p.seconds);
      };
    const SearchResult result = SolutionSearch(game, *level, options).Run();
    totalStates += result.statesExplored;
    totalMoves += result.movesSimulated;
    if (json) out << ResultJson(level->id, result).dump() << "\n";
    else PrintResult(level->id, result, out);
    if (!result.solved) ++unsolved;
    else if (parsed->Has("write-solutions") && !WriteSolution(file, level->id, result, err)) return EXIT_USAGE;
  }
  if (inputs.levelFiles.size() > 1 && !json) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << fmt::format("{} levels, {} solved, {} states, {} moves simulated in {:.2f} s ({:.0f} moves/s)\n",
                       inputs.levelFiles.size(), inputs.levelFiles.size() - unsolved, totalStates, totalMoves, seconds,
                       seconds > 0 ? totalMoves / seconds : 0.0);
  }
  return unsolved ? EXIT_FAILED : EXIT_OK;
}

}  // namespace tavron::levels
