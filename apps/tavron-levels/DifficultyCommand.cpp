// difficulty CATALOGUE: each level's difficulty figure, measured on its rule model from its
// stored solution and careless players, against the figure the catalogue holds; --write
// stores the measured figures in the catalogue.
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "apps/tavron-levels/CommandSupport.h"
#include "apps/tavron-levels/LevelTool.h"
#include "game/bot/TapSequence.h"
#include "game/flow/catalogue/CatalogueFile.h"
#include "game/flow/levels/LevelDifficulty.h"
#include "game/puzzle/rules/RuleDifficulty.h"
#include "game/puzzle/rules/RuleSearch.h"

namespace tavron::levels {

namespace {

namespace Rules = VelkGames::Tavron::Rules;
using VelkGames::Systems::Levels::Data::LevelDifficulty;
using VelkGames::Tavron::Levels::CatalogueFile;

// Figures are stored to a tenth; anything closer than half of that is the same figure.
constexpr double SAME_FIGURE = 0.05;

struct Measured {
  std::string id;
  Rules::BoardDifficulty difficulty;
};

// The level's difficulty, or null after saying why it cannot be measured.
std::optional<Measured> Measure(const std::filesystem::path& file, std::ostream& err) {
  const auto level = LoadLevelOrReport(file, err);
  if (!level) return std::nullopt;
  // The solution is replayed on a rule board built from the level, so a level that the rule model
  // cannot take has no figure.
  const Rules::RuleBoardBuild built = Rules::RuleBoard::Build(*level);
  if (!built.ok()) {
    err << level->id << ": " << built.error << "\n";
    return std::nullopt;
  }
  const auto taps = VelkGames::Tavron::Bot::LoadStoredSolution(file.parent_path(), level->id);
  // Taps are read in pairs, the hole a move starts from and the hole it ends in, so an odd count
  // would leave a move without its end. An empty list passes here and is judged by the replay
  // below.
  if (!taps || taps->size() % 2 != 0) {
    err << level->id << ": " << (taps ? "its stored solution has an odd number of taps" : "it has no stored solution")
        << "\n";
    return std::nullopt;
  }
  std::vector<Rules::RuleMove> moves;
  for (std::size_t t = 0; t < taps->size(); t += 2) {
    const int from = built.board->FindHole((*taps)[t]), to = built.board->FindHole((*taps)[t + 1]);
    // Must come before the narrowing to eight bits below, where a negative index for an unknown
    // hole would turn into a valid-looking number such as 255.
    if (from < 0 || to < 0) {
      err << level->id << ": its stored solution taps \"" << (*taps)[from < 0 ? t : t + 1] << "\", which is no hole\n";
      return std::nullopt;
    }
    moves.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)});
  }
  Rules::RuleState end;
  // The figure is worked out from these moves, so a solution that no longer fits the board, or
  // runs through without winning, must not reach MeasureDifficulty.
  if (!Rules::Replay(*built.board, moves, end) || end.outcome != Rules::RuleOutcome::Won) {
    err << level->id << ": its stored solution does not win on the rule model\n";
    return std::nullopt;
  }
  return Measured{level->id, Rules::MeasureDifficulty(*built.board, moves)};
}

// Puts spaces after colons and commas, which a plain dump() leaves out, while keeping the entry on
// one line, as in {"file": "a.json", "difficulty": 4.2}. Keys go through dump() too, so quotes and
// backslashes in them come out escaped.
std::string EntryText(const nlohmann::ordered_json& entry) {
  std::string text = "{";
  for (const auto& [key, value] : entry.items()) {
    // A length of 1 means that only the opening brace is there, so no comma goes before the first
    // pair.
    if (text.size() > 1) text += ", ";
    text += nlohmann::json(key).dump() + ": " + value.dump();
  }
  return text + "}";
}

// The catalogue with each measured entry's figure set, one entry a line as it is kept. The
// file is written beside and renamed, so it is never left half written.
bool WriteFigures(const std::filesystem::path& path, const std::map<std::size_t, double>& figures, std::ostream& err) {
  // The keys of `figures` are positions in the "levels" array. The catalogue entries measured by
  // the caller must therefore stand in the same order as the array read here.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The last two arguments turn exceptions off and let the parser skip comments in the catalogue.
  nlohmann::ordered_json root = nlohmann::ordered_json::parse(text.str(), nullptr, false, true);
  if (root.is_discarded() || !root.contains("levels") || !root["levels"].is_array()) {
    err << path.string() << ": cannot be read back to write the figures\n";
    return false;
  }
  std::string out = "{\n  \"levels\": [\n";
  auto& levels = root["levels"];
  for (std::size_t i = 0; i < levels.size(); ++i) {
    nlohmann::ordered_json entry = levels[i];
    // An entry may be just a file name; it is made an object so that a figure can be put beside
    // the name.
    if (entry.is_string()) entry = nlohmann::ordered_json{{"file", entry}};
    // An entry without a measured figure, such as a bonus level or one that failed to measure,
    // keeps the difficulty it had.
    if (const auto found = figures.find(i); found != figures.end()) entry["difficulty"] = found->second;
    out += "    " + EntryText(entry) + (i + 1 < levels.size() ? ",\n" : "\n");
  }
  out += "  ]\n}\n";
  const auto partial = std::filesystem::path(path.string() + ".partial");
  {
    // The stream lives in a block of its own so that the file is closed before the rename; Windows
    // refuses to rename a file that is still open this way.
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << out;
    // One test covers a failed open, a failed write and a full disk, because a stream that has
    // failed stays failed.
    if (!file.flush()) {
      err << partial.string() << ": cannot be written\n";
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) err << path.string() << ": cannot be written: " << error.message() << "\n";
  return !error;
}

}  // namespace

// Measures each entry in turn and goes on after a failure, so one run reports every problem.
// Without --write it only compares and the exit code tells whether the catalogue is up to date;
// with --write the file is replaced once, after the loop.
int DifficultyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ToolArguments::Parse(args, {{}, {"write", "quiet"}}, error);
  if (!parsed || parsed->positional().size() != 1) {
    err << "difficulty: " << (parsed ? "name one catalogue file" : error) << "\n";
    return EXIT_USAGE;
  }
  const std::filesystem::path path = parsed->positional().front();
  const CatalogueFile catalogue = CatalogueFile::ReadFile(path);
  if (!catalogue.usable()) {
    err << path.string() << ": " << catalogue.problem << "\n";
    return EXIT_USAGE;
  }
  const bool write = parsed->Has("write"), quiet = parsed->Has("quiet");
  // Keyed by the entry's place in the catalogue, not by level id, because WriteFigures finds
  // entries by place.
  std::map<std::size_t, double> figures;
  std::map<std::string_view, int> bands;
  int unmeasured = 0, drifted = 0;
  for (std::size_t i = 0; i < catalogue.entries.size(); ++i) {
    const auto& entry = catalogue.entries[i];
    // Bonus levels are left out altogether: they count neither as measured nor as not measured.
    if (entry.bonus) continue;
    if (!entry.usable()) {
      err << fmt::format("levels[{}]{}: {}\n", i, entry.Label(), entry.problem);
      ++unmeasured;
      continue;
    }
    const auto measured = Measure(entry.path, err);
    if (!measured) {
      ++unmeasured;
      continue;
    }
    const Rules::BoardDifficulty& d = measured->difficulty;
    figures[i] = d.figure;
    ++bands[LevelDifficulty::LabelOf(d.figure)];
    if (!quiet)
      out << fmt::format("{} {}: {} moves, {} of {} careless players did not win: {:.1f} ({})\n", i, measured->id,
                         d.solutionMoves, d.careless.Failed(), d.careless.players, d.figure,
                         LevelDifficulty::LabelOf(d.figure));
    // The stored figures are about to be replaced, so they are not compared; `drifted` stays 0 and
    // cannot make a --write run fail.
    if (write) continue;
    if (!entry.difficulty) {
      out << fmt::format("{}: the catalogue gives no difficulty; the board measures {:.1f}\n", measured->id, d.figure);
      ++drifted;
    } else if (std::abs(*entry.difficulty - d.figure) > SAME_FIGURE) {
      out << fmt::format("{}: the catalogue says {:.1f}, the board measures {:.1f}\n", measured->id, *entry.difficulty,
                         d.figure);
      ++drifted;
    }
  }
  out << fmt::format("{} levels measured:", figures.size());
  // Indexing the map adds a missing band with 0, so a band that no level falls in is still
  // printed. The names must match the labels LabelOf returns, or their levels go uncounted here.
  for (const auto band : {"Easy", "Medium", "Hard", "Very hard"}) out << fmt::format(" {} {},", band, bands[band]);
  out << fmt::format(" {} not measured\n", unmeasured);
  if (write) {
    if (!WriteFigures(path, figures, err)) return EXIT_USAGE;
    out << "written to " << path.string() << "\n";
  } else if (drifted) {
    out << fmt::format("{} figures differ from the boards; store the measured ones with "
                       "tavron-levels difficulty {} --write\n",
                       drifted, path.string());
  }
  // Levels that could not be measured fail the run even when the figures of the others were
  // written.
  if (unmeasured) return EXIT_FAILED;
  return drifted ? EXIT_FAILED : EXIT_OK;
}

}  // namespace tavron::levels
