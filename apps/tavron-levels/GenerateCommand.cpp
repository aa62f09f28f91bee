// generate OUT_DIR: boards drawn to a recipe, kept only when the solver wins them, each
// stored with its solution and scored by its difficulty.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "apps/tavron-levels/BoardGenerator.h"
#include "apps/tavron-levels/BoardSimilarity.h"
#include "apps/tavron-levels/LevelCatalogue.h"
#include "apps/tavron-levels/LevelTool.h"
#include "apps/tavron-levels/ToolArguments.h"
#include "game/bot/RandomPlayouts.h"
#include "game/bot/SolutionSearch.h"
#include "game/bot/TapSequence.h"
#include "game/puzzle/levelfile/LevelFileParser.h"

namespace tavron::levels {

namespace {

using namespace VelkGames::Tavron::Bot;
namespace Levels = VelkGames::Tavron::Levels;

// The values set here are also the option defaults: ReadSettings passes each field's present value
// as the fallback for its own option.
struct GenerateSettings {
  BoardRecipe recipe;
  int count = 10;       // boards to keep
  int tries = 200;      // boards to draw at most
  std::uint64_t seed = 1;
  long states = 200000;  // rule-model states per search
  long budget = 8000;    // simulated moves on the real board, for a board the model cannot take
  int playouts = 32;
  int minMoves = 1;
  int maxMoves = 1000;
  double similarLimit = 0.8;  // boards more alike than this to one kept are dropped
  std::string prefix = "gen";
};

bool WriteFile(const std::filesystem::path& path, const std::string& text, std::ostream& err) {
  // Written beside and renamed, so a reader never meets half a file.
  const auto partial = std::filesystem::path(path.string() + ".partial");
  {
    // Closed at the end of this block, before the rename, since Windows will not rename a file
    // that is open for writing.
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush()) {
      err << path.string() << ": cannot be written\n";
      return false;
    }
  }
  std::error_code failed;
  std::filesystem::rename(partial, path, failed);
  if (failed) err << path.string() << ": cannot be written: " << failed.message() << "\n";
  return !failed;
}

// Checks every option by itself first, then the recipe as a whole and the move limits against each
// other. The first problem found ends the reading and is the one left in `error`.
std::optional<GenerateSettings> ReadSettings(const ToolArguments& args, std::string& error) {
  GenerateSettings s;
  BoardRecipe& r = s.recipe;
  // The target is taken as auto& so that one helper serves the int, long and 64-bit seed fields;
  // the cast takes its type from the target. The ranges passed below must therefore fit the
  // field's type.
  auto number = [&](const char* name, double fallback, double min, double max, auto& into) {
    const auto value = args.Number(name, fallback, min, max, error);
    if (!value) return false;
    // Number works in doubles, so 3.5 would otherwise be cut to 3 without a word.
    if (std::floor(*value) != *value) {
      error = fmt::format("option --{}: expected a whole number, found {}", name, *value);
      return false;
    }
    into = static_cast<std::remove_reference_t<decltype(into)>>(*value);
    return true;
  };
  // The chain stops at the first option that fails, so its message is not overwritten by a later
  // one. The seed goes up to 4e9, which a double holds exactly.
  if (!number("width", r.width, 3, BoardGenerator::MAX_SIDE, r.width) ||
      !number("height", r.height, 3, BoardGenerator::MAX_SIDE, r.height) ||
      !number("plates", r.plates, 1, BoardGenerator::MAX_PLATES, r.plates) ||
      !number("layers", r.layers, 1, 8, r.layers) || !number("ropes", r.ropes, 0, 20, r.ropes) ||
      !number("ice", r.ice, 0, 4, r.ice) || !number("free", r.freeHoles, 1, 40, r.freeHoles) ||
      !number("hidden", r.hiddenHoles, 0, 40, r.hiddenHoles) || !number("loose", r.looseScrews, 0, 20, r.looseScrews) ||
      !number("count", s.count, 1, 10000, s.count) || !number("tries", s.tries, 1, 1e7, s.tries) ||
      !number("seed", static_cast<double>(s.seed), 0, 4e9, s.seed) ||
      !number("budget", s.budget, 100, 1e9, s.budget) || !number("states", s.states, 100, 1e9, s.states) || !number("playouts", s.playouts, 0, 10000, s.playouts) ||
      !number("min-moves", s.minMoves, 1, 1000, s.minMoves) || !number("max-moves", s.maxMoves, 1, 1000, s.maxMoves))
    return std::nullopt;
  // Read apart from the others because it is a fraction, which the helper above would refuse.
  const auto similar = args.Number("similar-limit", s.similarLimit, 0, 1, error);
  if (!similar) return std::nullopt;
  s.similarLimit = *similar;
  if (const auto layout = args.Value("layout")) {
    const auto parsed = BoardLayoutFromName(*layout);
    if (!parsed) {
      error = fmt::format("option --layout: expected free, mirror or rotate, found \"{}\"", *layout);
      return std::nullopt;
    }
    r.layout = *parsed;
  }
  r.roundPlates = !args.Has("no-round");
  if (const auto prefix = args.Value("prefix")) {
    // The cast to unsigned char is needed because isalnum is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    const bool plain = !prefix->empty() && prefix->size() <= 40 &&
                       std::all_of(prefix->begin(), prefix->end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
    if (!plain) {
      // The prefix names files, so it may not climb out of the folder or hide in it.
      error = fmt::format("option --prefix: letters, digits, '-' and '_' only (at most 40), found \"{}\"", *prefix);
      return std::nullopt;
    }
    s.prefix = *prefix;
  }
  // Has to wait until layout and round plates are set too, because it is handed the complete
  // recipe.
  const std::string problem = BoardGenerator::Check(r);
  if (!problem.empty()) {
    error = problem;
    return std::nullopt;
  }
  // Each limit can be within its own range and the pair still leave nothing to keep, as with 20
  // and 10.
  if (s.minMoves > s.maxMoves) {
    error = "--min-moves is greater than --max-moves";
    return std::nullopt;
  }
  return s;
}

// The boards already in the folder, so a second run does not repeat them.
std::vector<BoardFingerprint> BoardsIn(const std::filesystem::path& folder) {
  std::vector<BoardFingerprint> boards;
  std::error_code ignored;
  // With the error code passed in, a folder that cannot be opened gives an empty list instead of
  // an exception. The walk does not go down into subfolders, so files under "solutions" are not
  // taken for boards.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    // The report generated.jsonl is passed over here as well, its extension being .jsonl.
    if (entry.path().extension() != ".json") continue;
    const auto result = Levels::LoadLevelFile(entry.path());
    // Files that do not load as levels are skipped without a message; they just take no part in
    // the comparison.
    if (result.ok()) boards.emplace_back(*result.level);
  }
  return boards;
}

// Returns the highest similarity and puts the id of that board in `which`. With nothing kept yet
// the result is 0 and `which` is left as it was; of two equally similar boards the first one is
// named.
double MostAlike(const BoardFingerprint& board, const std::vector<BoardFingerprint>& kept, std::string& which) {
  double most = 0;
  for (const auto& other : kept) {
    const double similarity = BoardSimilarity(board, other);
    if (similarity > most) {
      most = similarity;
      which = other.id();
    }
  }
  return most;
}

}  // namespace

// Each draw goes through a row of tests, and the first one it fails decides which counter it adds
// to: fitting the recipe, parsing, likeness to kept boards, the solver, then the number of moves.
// Only a board that passes them all is played at random, scored and written. The loop ends when
// enough boards are kept or the tries run out.
int GenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ToolArguments::Parse(
      args,
      {{"width", "height", "plates", "layers", "ropes", "ice", "free", "hidden", "loose", "layout", "count", "tries",
        "seed", "budget", "states", "playouts", "min-moves", "max-moves", "similar-limit", "prefix"},
       {"no-round", "quiet"}},
      error);
  if (!parsed || parsed->positional().size() != 1) {
    err << "generate: " << (parsed ? "name the one folder to write the boards into" : error) << "\n";
    return EXIT_USAGE;
  }
  const auto settings = ReadSettings(*parsed, error);
  if (!settings) {
    err << "generate: " << error << "\n";
    return EXIT_USAGE;
  }
  const std::filesystem::path folder = parsed->positional().front();
  std::error_code failed;
  // Making the inner folder makes the outer one as well, and it is no error if they already exist.
  std::filesystem::create_directories(folder / "solutions", failed);
  if (failed) {
    err << "generate: " << folder.string() << ": cannot be made: " << failed.message() << "\n";
    return EXIT_USAGE;
  }
  const bool quiet = parsed->Has("quiet");
  // Boards from earlier runs count for likeness but not towards --count, which is compared with
  // `keptNow`.
  std::vector<BoardFingerprint> kept = BoardsIn(folder);
  // Opened for appending, so the lines of earlier runs stay in the report.
  std::ofstream report(folder / "generated.jsonl", std::ios::app);

  HeadlessGame game;
  int keptNow = 0, drawn = 0, unwinnable = 0, unproven = 0, alike = 0, outOfRange = 0, unfit = 0;
  const auto started = std::chrono::steady_clock::now();
  auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
  for (int attempt = 0; attempt < settings->tries && keptNow < settings->count; ++attempt) {
    // Gives every attempt its own seed: --seed 2 at attempt 5 draws with 2 * 1000003 + 5 =
    // 2000011. Runs with different --seed values share no board seed while their attempts stay
    // below 1000003.
    const std::uint64_t seed = settings->seed * 1000003ULL + static_cast<std::uint64_t>(attempt);
    // Names the board, its file and its solution, so it must differ between attempts; prefix, seed
    // and attempt number together see to that.
    const std::string id = fmt::format("{}-{}-{}", settings->prefix, settings->seed, attempt);
    std::string why;
    const auto board = BoardGenerator::Draw(settings->recipe, id, seed, why);
    ++drawn;
    // A draw that does not fit still uses up a try, which is what ends the loop for a recipe that
    // rarely works out.
    if (!board) {
      ++unfit;
      continue;
    }
    const auto level = Levels::ParseLevelFile(board->text, id + ".json");
    if (!level.ok()) {
      // A drawn board the parser refuses is the generator's fault: say so, do not keep it.
      err << "generate: " << id << ": the drawn board is not a valid level file:\n";
      for (const auto& problem : level.errors) err << "  " << problem.ToString() << "\n";
      return EXIT_FAILED;
    }
    const BoardFingerprint fingerprint(*level.level);
    std::string twin;
    // Done before the search so that no solver time goes into a board that would be dropped
    // anyway. The test is strict: at a limit of 0.8, a similarity of exactly 0.8 is still kept.
    if (MostAlike(fingerprint, kept, twin) > settings->similarLimit) {
      ++alike;
      continue;
    }
    SearchOptions options;
    options.ruleStateBudget = settings->states;
    options.moveBudget = settings->budget;
    const SearchResult proof = SolutionSearch(game, *level.level, options).Run();
    if (!proof.solved) {
      // The two cases are counted apart: `unwinnable` is a definite answer from the search, while
      // the rest are boards it could settle neither way.
      ++(proof.unwinnable ? unwinnable : unproven);
      continue;
    }
    const int moves = static_cast<int>(proof.solution.size());
    if (moves < settings->minMoves || moves > settings->maxMoves) {
      ++outOfRange;
      continue;
    }
    PlayoutStats players;
    if (settings->playouts > 0)
      players = RunRandomPlayouts(game, *level.level, settings->playouts, 4 * moves + 10);
    // The random players get a move limit that grows with the solution: 12 moves allow 4 * 12 + 10
    // = 58. If none were played, as with --playouts 0, the share of losses met by the search
    // stands in for theirs.
    const double failShare = players.played ? players.FailShare() : proof.LossShare();
    // Both length and failures raise the score: 12 moves with half the players failing give 12 / 6
    // + 8 * 0.5 = 6.
    const double score = moves / 6.0 + 8.0 * failShare;
    const std::filesystem::path file = folder / (id + ".json");
    // The board's seed is worked out from this seed and try, so together with the same recipe the
    // note is enough to draw the board again.
    const std::string header = fmt::format("// Drawn by tavron-levels generate: {} layout, seed {}, try {}.\n",
                                           BoardLayoutName(settings->recipe.layout), settings->seed, attempt);
    // The solution is written only if the board was, and the board is counted and reported only
    // after both are on disk.
    if (!WriteFile(file, header + board->text, err) ||
        !WriteFile(LevelCatalogue::SolutionPath(file, id), FormatTapSequence(TapsOf(proof.solution)) + "\n", err))
      return EXIT_USAGE;
    // Later draws of this run are compared with this board too, not just with those found in the
    // folder at the start.
    kept.push_back(fingerprint);
    ++keptNow;
    const BoardRecipe& r = settings->recipe;
    // One line describes one board: the recipe asked for, then what the search and the players
    // found. The score is rounded to three decimals, so 2.33333 is stored as 2.333.
    nlohmann::ordered_json line{{"id", id},
                                {"file", file.filename().string()},
                                {"width", r.width},
                                {"height", r.height},
                                {"plates", r.plates},
                                {"layers", r.layers},
                                {"ropes", r.ropes},
                                {"ice", r.ice},
                                {"free", r.freeHoles},
                                {"hidden", r.hiddenHoles},
                                {"loose", r.looseScrews},
                                {"round", r.roundPlates},
                                {"layout", BoardLayoutName(r.layout)},
                                {"moves", moves},
                                {"proven_shortest", proof.provenShortest},
                                {"difficulty", DifficultyOf(proof.solution.size(), failShare)},
                                {"score", std::round(score * 1000) / 1000},
                                {"random_players", players.played},
                                {"random_players_won", players.won},
                                {"states", proof.statesExplored}};
    // Flushed board by board, so a run that is stopped halfway leaves a line for each board it had
    // finished.
    report << line.dump() << "\n" << std::flush;
    out << line.dump() << "\n" << std::flush;
    // Progress goes to the error stream, leaving only JSON lines on the output.
    if (!quiet)
      err << fmt::format(
          "generate: {} kept of {} drawn ({} unwinnable, {} unproven, {} alike, {} out of range, {} unfit), {:.1f} s\n",
          keptNow, drawn, unwinnable, unproven, alike, outOfRange, unfit, seconds());
  }
  err << fmt::format("generate: {} boards kept of {} drawn: {} unwinnable, {} not proven either way, {} too like a "
                     "board kept, {} outside the moves asked, {} did not fit the recipe; {:.1f} s\n",
                     keptNow, drawn, unwinnable, unproven, alike, outOfRange, unfit, seconds());
  // Running out of tries counts as a failure, though the boards kept until then stay in the
  // folder.
  return keptNow >= settings->count ? EXIT_OK : EXIT_FAILED;
}

}  // namespace tavron::levels
