// solve PATH...: a winning tap sequence for each level, found by playing the real board.
#include <algorithm>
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
#include "game/bot/RandomPlayouts.h"
#include "game/bot/SolutionSearch.h"
#include "game/bot/TapSequence.h"

namespace tavron::levels {

namespace {

using namespace VelkGames::Tavron::Bot;

double Rounded(double value, double unit) { return std::round(value / unit) * unit; }

// What solve reports of one level: the search, and the random players when there were any.
struct LevelReport {
  std::string id;
  SearchResult search;
  PlayoutStats playouts;
  // Random players who did not win, or failing that the search's losing moves.
  double FailShare() const { return playouts.played ? playouts.FailShare() : search.LossShare(); }
  // An unsolved level gets 10 whether it was proven unwinnable or the search ran out of budget,
  // since there is no solution length to judge by.
  int Difficulty() const { return search.solved ? DifficultyOf(search.solution.size(), FailShare()) : 10; }
};

// Notes, the unwinnable flag, random players and replay mismatches appear only when there is
// something to say, so readers must treat those keys as optional. The others are written even for
// an unsolved level.
nlohmann::ordered_json ReportJson(const LevelReport& report) {
  const SearchResult& result = report.search;
  nlohmann::ordered_json json;
  json["level"] = report.id;
  json["solved"] = result.solved;
  json["moves"] = result.solution.size();
  json["proven_shortest"] = result.provenShortest;
  if (result.unwinnable) json["unwinnable"] = true;
  json["searched"] = result.onRules ? "rules" : "board";
  if (!result.rulesNote.empty()) json["rules_note"] = result.rulesNote;
  json["taps"] = FormatTapSequence(TapsOf(result.solution));
  json["states"] = result.statesExplored;
  json["moves_simulated"] = result.movesSimulated;
  json["rebuilds"] = result.restores;
  json["walks"] = result.walks;
  json["losing_moves"] = result.losses;
  json["loss_share"] = Rounded(result.LossShare(), 0.001);
  json["branching"] = Rounded(result.branching, 0.01);
  if (report.playouts.played) {
    json["random_players"] = report.playouts.played;
    json["random_players_lost"] = report.playouts.lost;
    json["random_players_won"] = report.playouts.won;
  }
  json["difficulty"] = report.Difficulty();
  json["seconds"] = Rounded(result.seconds, 0.001);
  if (result.replayMismatches) json["replay_mismatches"] = result.replayMismatches;
  return json;
}

// The cases are tested in order: an unwinnable level is told apart from one merely not solved
// within the budget, and both return before the solution is printed.
void PrintReport(const LevelReport& report, std::ostream& out) {
  const std::string& id = report.id;
  const SearchResult& result = report.search;
  if (!result.rulesNote.empty()) out << fmt::format("{}: {}; searched on the real board\n", id, result.rulesNote);
  if (result.unwinnable) {
    out << fmt::format("{}: unwinnable: all {} states explored ({} moves simulated, {:.2f} s)\n", id,
                       result.statesExplored, result.movesSimulated, result.seconds);
    return;
  }
  if (!result.solved) {
    out << fmt::format("{}: no solution within the budget ({} states, {} moves simulated, {:.2f} s)\n", id,
                       result.statesExplored, result.movesSimulated, result.seconds);
    return;
  }
  // This line ends inside an open bracket, which one of the two branches below closes, with the
  // random players' wins if any played and otherwise the share of losing moves.
  out << fmt::format("{}: {} moves{}, {} states, {} moves simulated, {:.3f} s; difficulty {} (branching {:.1f}, ", id,
                     result.solution.size(), result.provenShortest ? " (proven shortest)" : "", result.statesExplored,
                     result.movesSimulated, result.seconds, report.Difficulty(), result.branching);
  if (report.playouts.played)
    out << fmt::format("{} of {} random players won)\n", report.playouts.won, report.playouts.played);
  else
    out << fmt::format("losing moves {:.1f}%)\n", 100 * result.LossShare());
  out << "  taps: " << FormatTapSequence(TapsOf(result.solution)) << "\n";
}

// Returns false, with a message on `err`, when the file cannot be written or put in place.
bool WriteSolution(const std::filesystem::path& levelFile, const std::string& id, const SearchResult& result,
                   std::ostream& err) {
  const auto path = LevelCatalogue::SolutionPath(levelFile, id);
  // A failure to create the folder is not reported here; it shows up when the file inside it
  // cannot be opened. The same variable is set afresh by the rename, whose result does count.
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  // Written beside and renamed, so a stored solution is never left half written.
  const auto partial = std::filesystem::path(path.string() + ".partial");
  {
    // The inner block closes the file before it is renamed. Testing the stream after the flush
    // also catches a failed open, because the failure state stays set.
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

// The levels a sample takes: `count` of them spread evenly over the list, all moved on by
// the rotation, so that daily runs (a rotation one greater each day) cover the whole
// catalogue within levels / count days.
std::vector<std::filesystem::path> SampleOf(const std::vector<std::filesystem::path>& files, size_t count,
                                            long rotation, std::string& chosen) {
  // When the sample covers the whole list, `chosen` stays empty, which the caller prints as "all".
  if (count >= files.size()) return files;
  std::vector<size_t> indices;
  // For 3 of 10 files with a rotation of 4, the offsets 0, 3 and 6 give 4, 7 and 10, and the last
  // wraps round to 0. As `count` is below the number of files, the offsets differ and no file is
  // taken twice.
  for (size_t k = 0; k < count; ++k)
    indices.push_back((static_cast<size_t>(rotation) + k * files.size() / count) % files.size());
  // Wrapping can put a low index last; sorting restores the order of the list, so the example runs
  // 0, 4, 7.
  std::sort(indices.begin(), indices.end());
  std::vector<std::filesystem::path> sample;
  for (const size_t i : indices) {
    sample.push_back(files[i]);
    if (!chosen.empty()) chosen += ',';
    chosen += std::to_string(i);
  }
  return sample;
}

// Without the option the rotation is 0. nullopt means a number that was not accepted, with the
// reason in `error`.
std::optional<long> RotationOf(const ToolArguments& args, std::string& error) {
  const auto text = args.Value("rotation");
  if (!text) return 0L;
  if (*text == "today") {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Whole days since the clock's epoch, so runs within one such day share a rotation: 47 hours
    // give 1 and 48 give 2.
    return static_cast<long>(std::chrono::duration_cast<std::chrono::hours>(now).count() / 24);
  }
  const auto value = args.Number("rotation", 0, 0, 1e9, error);
  if (!value) return std::nullopt;
  return static_cast<long>(*value);
}

}  // namespace

// Searches each level in turn, adds random players where asked, and reports as it goes. An
// unsolved or unloadable level is counted and the run carries on, ending in EXIT_FAILED; bad
// arguments and a solution that cannot be stored give EXIT_USAGE.
int SolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed =
      ToolArguments::Parse(args, {{"budget", "weight", "playouts", "sample", "rotation", "states", "shortest-share"}, {"write-solutions", "json", "quiet", "board"}}, error);
  if (!parsed || parsed->positional().empty()) {
    err << "solve: " << (parsed ? "name at least one level file or folder" : error) << "\n";
    return EXIT_USAGE;
  }
  const auto budget = parsed->Number("budget", SearchOptions{}.moveBudget, 1, 1e9, error);
  const auto weight = parsed->Number("weight", SearchOptions{}.heuristicWeight, 1, 100, error);
  const auto playouts = parsed->Number("playouts", 0, 0, 100000, error);
  const auto sample = parsed->Number("sample", 0, 1, 100000, error);
  const auto rotation = RotationOf(*parsed, error);
  const auto states = parsed->Number("states", SearchOptions{}.ruleStateBudget, 1, 1e9, error);
  const auto shortestShare = parsed->Number("shortest-share", SearchOptions{}.shortestShare, 0, 1, error);
  // These test whether each option holds a value, not the value itself, so zero playouts or a
  // rotation of 0 pass.
  if (!budget || !weight || !playouts || !sample || !rotation || !states || !shortestShare) {
    err << "solve: " << error << "\n";
    return EXIT_USAGE;
  }
  LevelInputs inputs = CollectLevelInputs(parsed->positional());
  for (const auto& message : inputs.unreadable) err << message << "\n";
  for (const auto& message : inputs.catalogueErrors) err << message << "\n";
  if (!inputs.unreadable.empty() || !inputs.catalogueErrors.empty()) return EXIT_USAGE;

  const bool json = parsed->Has("json");
  const bool quiet = parsed->Has("quiet");
  if (parsed->Has("sample")) {
    std::string chosen;
    // The full count is taken before the list is replaced by its sample, as the message names
    // both.
    const size_t of = inputs.levelFiles.size();
    inputs.levelFiles = SampleOf(inputs.levelFiles, static_cast<size_t>(*sample), *rotation, chosen);
    // Said even when quiet: a failure in a rotating sample must be easy to repeat.
    err << fmt::format("solve: {} of {} levels (indices {}); the same sample again: --sample {} --rotation {}\n",
                       inputs.levelFiles.size(), of, chosen.empty() ? "all" : chosen, *sample, *rotation);
  }
  // One game serves the searches and random players of all the levels.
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
    options.onRules = !parsed->Has("board");
    options.ruleStateBudget = static_cast<long>(*states);
    options.shortestShare = *shortestShare;
    if (!quiet)
      options.progress = [&err, id = level->id](const SearchProgress& p) {
        err << fmt::format("solve: {}: {} states, {} moves simulated, {} rebuilds, best {} screws left, {:.1f} s\n",
                           id, p.states, p.moves, p.restores, p.bestRemaining, p.seconds);
      };
    LevelReport report{level->id, SolutionSearch(game, *level, options).Run(), {}};
    const SearchResult& result = report.search;
    // Random players run only on a solved level, because their move limit is derived from the
    // solution: 12 moves allow 58.
    if (result.solved && *playouts > 0) {
      // Random players get four times the solution's moves and a few more.
      const int limit = static_cast<int>(4 * result.solution.size() + 10);
      report.playouts = RunRandomPlayouts(game, *level, static_cast<int>(*playouts), limit);
    }
    totalStates += result.statesExplored;
    totalMoves += result.movesSimulated;
    // Each level is one compact object on its own line, written as soon as it is done; the output
    // as a whole is not a JSON array.
    if (json) out << ReportJson(report).dump() << "\n";
    else PrintReport(report, out);
    if (!result.solved) ++unsolved;
    else if (parsed->Has("write-solutions") && !WriteSolution(file, level->id, result, err)) return EXIT_USAGE;
  }
  // The summary is left out for a single level, and with --json, where a plain text line would
  // break line-by-line parsing. Levels that could not be loaded count as not solved.
  if (inputs.levelFiles.size() > 1 && !json) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << fmt::format("{} levels, {} solved, {} states, {} moves simulated in {:.2f} s ({:.0f} moves/s)\n",
                       inputs.levelFiles.size(), inputs.levelFiles.size() - unsolved, totalStates, totalMoves, seconds,
                       seconds > 0 ? totalMoves / seconds : 0.0);
  }
  return unsolved ? EXIT_FAILED : EXIT_OK;
}

}  // namespace tavron::levels
