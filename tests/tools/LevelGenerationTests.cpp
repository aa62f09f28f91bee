// Making levels: the board generator's boards are valid and keep to what a player sees, the
// similarity tells a repeat from a new board, and generate, solve's samples and the curve
// behave as commands.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "apps/tavron-levels/BoardGenerator.h"
#include "apps/tavron-levels/BoardSimilarity.h"
#include "apps/tavron-levels/LevelTool.h"
#include "game/puzzle/levelfile/PlateGeometry.h"
#include "game/puzzle/levelfile/Polygon2D.h"
#include "tests/tools/ToolTestSupport.h"

namespace tools_test {
namespace {

using tavron::levels::BoardFingerprint;
using tavron::levels::BoardGenerator;
using tavron::levels::BoardLayout;
using tavron::levels::BoardRecipe;

// Draws one board and reads its text back with the level file parser, so the tests judge the file
// and not the generator's own data. An empty result means no board came of this seed, which
// callers may skip; a board that does not parse is a test failure, shown with its first error and
// full text.
std::optional<Levels::LevelFile> Drawn(const BoardRecipe& recipe, std::uint64_t seed, std::string* text = nullptr) {
  std::string why;
  const auto board = BoardGenerator::Draw(recipe, "drawn", seed, why);
  if (!board) return std::nullopt;
  if (text) *text = board->text;
  auto parsed = Levels::ParseLevelFile(board->text, "drawn.json");
  EXPECT_TRUE(parsed.ok()) << (parsed.errors.empty() ? "" : parsed.errors.front().ToString()) << "\n" << board->text;
  return parsed.level;
}

// Points over the board a quarter unit apart.
std::vector<Levels::BoardPoint> BoardPoints(const Levels::BoardSize& board) {
  std::vector<Levels::BoardPoint> points;
  // Starting half a step in from the edge puts the samples in the middle of quarter-unit squares.
  // A board 6 wide gets 24 columns, from -2.875 to 2.875.
  for (float y = -board.height / 2 + 0.125f; y < board.height / 2; y += 0.25f)
    for (float x = -board.width / 2 + 0.125f; x < board.width / 2; x += 0.25f) points.push_back({x, y});
  return points;
}

// What a player must be able to count on, checked on the parsed file with the game's own
// geometry rather than the generator's.
void ExpectLooksRight(const Levels::LevelFile& level, const std::string& label) {
  const auto points = BoardPoints(level.board);
  for (size_t i = 0; i < level.plates.size(); ++i) {
    const auto& plate = level.plates[i];
    int own = 0, shown = 0;
    for (const auto& p : points) {
      if (!Levels::PlateContains(plate, p)) continue;
      ++own;
      bool covered = false;
      for (size_t j = 0; j < level.plates.size(); ++j) {
        const auto& other = level.plates[j];
        if (j == i || !Levels::PlateContains(other, p)) continue;
        // Only a higher layer hides a point; a lower plate at the same place leaves it in view.
        covered |= other.layer > plate.layer;
        // Plates of one layer lie side by side, never one on another.
        EXPECT_NE(other.layer, plate.layer) << label << ": " << plate.name << " and " << other.name << " overlap";
      }
      shown += !covered;
    }
    // Without this, a plate that no sample hits would pass the next check as 0 >= 0.
    EXPECT_GT(own, 0) << label << ": " << plate.name;
    // At least two fifths of the plate must show, in whole numbers to avoid rounding: of 16 points
    // 7 are enough (35 against 32), 6 are not (30).
    EXPECT_GE(shown * 5, own * 2) << label << ": " << plate.name << " lies mostly under the plates above it";
    // Its screws stand clear of every other plate: seen, and found by a tap.
    for (const auto& hole : plate.holes)
      for (size_t j = 0; j < level.plates.size(); ++j) {
        // Layers play no part here: a screw hole may not lie within another plate even if that
        // plate is below.
        if (j == i) continue;
        EXPECT_FALSE(Levels::PlateContains(level.plates[j], hole.position))
            << label << ": " << hole.hole << " of " << plate.name << " lies under " << level.plates[j].name;
      }
  }
  // Something is free to move into at the start.
  std::set<std::string> taken;
  for (const auto& screw : level.screws) taken.insert(screw.hole);
  bool open = false;
  // A hole is open when no screw sits in it and no plate covers its position, whatever the layer.
  // One such hole is enough.
  for (const auto& hole : level.holes) {
    if (taken.count(hole.name)) continue;
    bool under = false;
    for (const auto& plate : level.plates) under |= Levels::PlateContains(plate, hole.position);
    open |= !under;
  }
  EXPECT_TRUE(open) << label << ": no open hole to start with";
  for (const auto& ice : level.ice)
    for (const auto& hole : level.holes)
      EXPECT_FALSE(Levels::Contains(ice.area, hole.position, 0.2f)) << label << ": ice over " << hole.name;
}

TEST(BoardGenerator, BoardsAreValidAndKeepToWhatAPlayerSees) {
  struct Case {
    const char* label;
    BoardRecipe recipe;
  };
  BoardRecipe plain;
  BoardRecipe rotate;
  rotate.layout = BoardLayout::Rotate;
  rotate.plates = 6;
  rotate.layers = 3;
  rotate.width = 7;
  rotate.height = 9;
  BoardRecipe free;
  free.layout = BoardLayout::Free;
  free.plates = 7;
  free.layers = 3;
  free.width = 8;
  free.height = 10;
  free.ropes = 2;
  free.ice = 1;
  free.hiddenHoles = 2;
  free.looseScrews = 1;
  // A copy takes the recipe as it stands at this line. The later copy, deep, keeps the ropes, ice,
  // hidden holes and loose screw set for free, so changing free changes both cases.
  BoardRecipe square = plain;
  square.roundPlates = false;
  square.ropes = 1;
  BoardRecipe deep = free;
  deep.layout = BoardLayout::Mirror;
  deep.width = 9;
  deep.height = 12;
  deep.plates = 10;
  deep.layers = 4;
  int drawn = 0;
  for (const Case& c : {Case{"mirror", plain}, Case{"rotate", rotate}, Case{"free", free}, Case{"grid only", square},
                        Case{"deep", deep}}) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      const auto level = Drawn(c.recipe, seed);
      // A seed that gives no board is skipped here and only counts against the total at the end.
      if (!level) continue;
      ++drawn;
      const std::string label = fmt::format("{} seed {}", c.label, seed);
      ExpectLooksRight(*level, label);
      // The recipe's numbers must be met exactly: a board with fewer plates, ropes or ice than
      // asked for is a failure, not a near fit.
      EXPECT_EQ(level->plates.size(), static_cast<size_t>(c.recipe.plates)) << label;
      EXPECT_EQ(level->ropes.size(), static_cast<size_t>(c.recipe.ropes)) << label;
      EXPECT_EQ(level->ice.size(), static_cast<size_t>(c.recipe.ice)) << label;
      if (c.recipe.roundPlates) continue;
      for (const auto& plate : level->plates)
        EXPECT_TRUE(std::holds_alternative<Levels::PlateGrid>(plate.shape)) << label << ": " << plate.name;
    }
  }
  // Five recipes with 12 seeds each make 60 draws, so up to 20 of them may come to nothing.
  EXPECT_GE(drawn, 40) << "most seeds should fit these recipes";
}

TEST(BoardGenerator, SymmetricLayoutsAreTheirOwnMirrorImage) {
  for (const BoardLayout layout : {BoardLayout::Mirror, BoardLayout::Rotate}) {
    BoardRecipe recipe;
    recipe.layout = layout;
    recipe.plates = 6;
    recipe.width = 8;
    recipe.height = 10;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      const auto level = Drawn(recipe, seed);
      if (!level) continue;
      // Both layouts negate x; Rotate negates y as well, which makes it a half turn. A hole at (2,
      // 1.5) needs a twin at (-2, 1.5) under Mirror and at (-2, -1.5) under Rotate. Under Mirror a
      // hole at x = 0 is its own twin.
      const float flipY = layout == BoardLayout::Rotate ? -1.0f : 1.0f;
      const std::string label = fmt::format("{} seed {}", tavron::levels::BoardLayoutName(layout), seed);
      // Every hole has its twin, and every plate a plate on the other side leaving the other way.
      for (const auto& hole : level->holes) {
        const Levels::BoardPoint twin{-hole.position.x, flipY * hole.position.y};
        EXPECT_TRUE(std::any_of(level->holes.begin(), level->holes.end(),
                                [&](const auto& h) { return glm::length(h.position - twin) < 0.01f; }))
            << label << ": " << hole.name;
      }
      for (const auto& plate : level->plates) {
        // The twin plate is looked up by the mirrored place of the first hole, so each plate must
        // have at least one. Directions follow the same rule: up stays up under Mirror and becomes
        // down under Rotate. A plate across the middle may be its own twin.
        const Levels::BoardPoint hole{-plate.holes[0].position.x, flipY * plate.holes[0].position.y};
        const Levels::BoardPoint way{-plate.direction.x, flipY * plate.direction.y};
        EXPECT_TRUE(std::any_of(level->plates.begin(), level->plates.end(), [&](const auto& other) {
          return Levels::PlateContains(other, hole) && glm::length(other.direction - way) < 0.01f;
        })) << label << ": " << plate.name;
      }
    }
  }
}

TEST(BoardGenerator, TheSameSeedDrawsTheSameBoard) {
  BoardRecipe recipe;
  std::string first, again, other;
  // The asserts stop the test when a seed gives no board, so empty texts are not compared. All
  // three boards share one id, so the id cannot be what tells seed 5 from seed 6.
  ASSERT_TRUE(Drawn(recipe, 5, &first));
  ASSERT_TRUE(Drawn(recipe, 5, &again));
  ASSERT_TRUE(Drawn(recipe, 6, &other));
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

TEST(BoardGenerator, NamesWhatIsWrongWithARecipe) {
  struct Case {
    void (*spoil)(BoardRecipe&);
    const char* named;
  };
  for (const Case& c : {Case{[](BoardRecipe& r) { r.width = 2; }, "3 to 16"},
                        Case{[](BoardRecipe& r) { r.plates = 15; }, "plates"},
                        Case{[](BoardRecipe& r) { r.layers = 5; }, "layers need"},
                        Case{[](BoardRecipe& r) { r.freeHoles = 0; }, "free"},
                        Case{[](BoardRecipe& r) { r.ropes = -1; }, "negative"}}) {
    // Each case starts again from the default recipe and spoils one field, so the reason given can
    // only be about that field.
    BoardRecipe recipe;
    c.spoil(recipe);
    std::string why;
    EXPECT_FALSE(BoardGenerator::Draw(recipe, "x", 1, why));
    EXPECT_NE(why.find(c.named), std::string::npos) << why;
  }
  // A recipe the board cannot hold says so rather than drawing a lesser board.
  BoardRecipe crowded;
  // Plates of one layer may not overlap, and a 3 by 3 board has only 9 square units for these
  // twelve.
  crowded.width = crowded.height = 3;
  crowded.plates = 12;
  crowded.layers = 1;
  std::string why;
  EXPECT_FALSE(BoardGenerator::Draw(crowded, "x", 1, why));
  EXPECT_NE(why.find("room"), std::string::npos) << why;
}

// A board and what is done to it, for the similarity.
std::string Board(const std::string& id, float plateX, const char* direction, float plateHoleX, float holeX) {
  // The plate is three cells wide from plateX, with its hole at plateHoleX; holeX places the empty
  // hole f. From -2.5 the plate reaches 0.5, and -2 is the middle of its first cell. Its mirror
  // image runs from -0.5 to 2.5 with the hole at 2.
  return fmt::format(R"({{"id": "{}", "board": {{"width": 6, "height": 8}},
    "holes": [{{"name": "a", "x": {}, "y": 1.5}}, {{"name": "f", "x": {}, "y": -3}}],
    "plates": [{{"name": "p", "colour": "#E04848", "direction": "{}", "grid": {{"x": {}, "y": 2, "rows": ["###"]}},
                "holes": [{{"hole": "a", "x": {}, "y": 1.5}}]}}],
    "screws": [{{"name": "s", "hole": "a"}}]}})",
                     id, plateHoleX, holeX, direction, plateX, plateHoleX);
}

TEST(BoardSimilarity, TellsARepeatFromANewBoard) {
  const BoardFingerprint board(Parse(Board("board", -2.5f, "up", -2, 2)));
  // Only the id differs, so a likeness of exactly 1 shows that the id does not count.
  const BoardFingerprint same(Parse(Board("same", -2.5f, "up", -2, 2)));
  // Mirrored left to right: the plate on the right, still going up.
  const BoardFingerprint mirrored(Parse(Board("mirrored", -0.5f, "up", 2, -2)));
  const BoardFingerprint wayOut(Parse(Board("way-out", -2.5f, "down", -2, 2)));
  const BoardFingerprint other(Parse(kRopeBoard));
  EXPECT_DOUBLE_EQ(tavron::levels::BoardSimilarity(board, same), 1.0);
  EXPECT_DOUBLE_EQ(tavron::levels::BoardSimilarity(board, mirrored), 1.0);
  // A mirror image leaves the other way along the mirrored axis, and is still the same board.
  const BoardFingerprint leftward(Parse(Board("left", -2.5f, "left", -2, 2)));
  const BoardFingerprint rightward(Parse(Board("right", -0.5f, "right", 2, -2)));
  EXPECT_DOUBLE_EQ(tavron::levels::BoardSimilarity(leftward, rightward), 1.0);
  EXPECT_LT(tavron::levels::BoardSimilarity(leftward, board), 0.5);
  EXPECT_DOUBLE_EQ(tavron::levels::BoardSimilarity(board, other), tavron::levels::BoardSimilarity(other, board));
  // The same plates leaving another way play otherwise.
  EXPECT_LT(tavron::levels::BoardSimilarity(board, wayOut), 0.5);
  EXPECT_LT(tavron::levels::BoardSimilarity(board, other), 0.5);

  // Four boards make six pairs, of which two are asked for. The closest is the first and last of
  // the list, named in list order.
  const auto pairs = tavron::levels::ClosestPairs({board, wayOut, other, mirrored}, 2);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].first + "/" + pairs[0].second, "board/mirrored");
  EXPECT_GE(pairs[0].similarity, pairs[1].similarity);
}

TEST(GenerateCommand, KeepsProvenBoardsWithSolutionsThatWin) {
  TempFolder folder;
  const std::string out = (folder.path() / "pool").string();
  // Two boards must be found within 40 tries, and the four playouts asked for come back in the
  // report as random_players.
  const ToolRun run = Tool({"generate", out, "--count", "2", "--tries", "40", "--plates", "3", "--seed", "3",
                            "--playouts", "4", "--quiet"});
  ASSERT_EQ(run.status, tavron::levels::EXIT_OK) << run.err;
  std::ifstream report(folder.path() / "pool" / "generated.jsonl");
  std::string line;
  int kept = 0;
  while (std::getline(report, line)) {
    const auto entry = nlohmann::json::parse(line);
    const std::string id = entry["id"];
    const auto file = folder.path() / "pool" / (id + ".json");
    const auto solution = folder.path() / "pool" / "solutions" / (id + ".txt");
    EXPECT_GE(entry["moves"].get<int>(), 1);
    EXPECT_EQ(entry["random_players"].get<int>(), 4);
    // The stored solution is played again through the play command, so the files on disk
    // themselves show that the board can be won.
    const ToolRun play = Tool({"play", file.string(), "--taps-file", solution.string(), "--expect", "won"});
    EXPECT_EQ(play.status, tavron::levels::EXIT_OK) << id << ": " << play.out << play.err;
    ++kept;
  }
  EXPECT_EQ(kept, 2);
  // A second run into the same folder adds to its report without drawing the same boards.
  const ToolRun again = Tool({"generate", out, "--count", "1", "--tries", "40", "--plates", "3", "--seed", "3",
                              "--playouts", "0", "--quiet"});
  EXPECT_EQ(again.status, tavron::levels::EXIT_OK) << again.err;
  // The seed and plate count are those of the first run. The message shows that a draw was turned
  // away as too like a kept board, and the run still succeeds.
  EXPECT_NE(again.err.find("too like a board kept"), std::string::npos) << again.err;
}

TEST(GenerateCommand, RefusesABadCommandLine) {
  TempFolder folder;
  const std::string out = folder.path().string();
  struct Case {
    std::vector<std::string> args;
    const char* named;
  };
  // Four layers and three plates are each accepted elsewhere; together they are refused, with the
  // same words that Draw gives for a bad recipe.
  for (const Case& c : {Case{{"generate"}, "folder"}, Case{{"generate", out, "--plates", "2.5"}, "whole number"},
                        Case{{"generate", out, "--layout", "spiral"}, "--layout"},
                        Case{{"generate", out, "--prefix", "../up"}, "--prefix"},
                        Case{{"generate", out, "--layers", "4", "--plates", "3"}, "layers need"},
                        Case{{"generate", out, "--min-moves", "9", "--max-moves", "3"}, "--min-moves"}}) {
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.status, tavron::levels::EXIT_USAGE) << c.named;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
  }
}

TEST(SolveCommand, ASampleSpreadsOverTheLevelsFromItsRotation) {
  TempFolder folder;
  std::string entries;
  for (int i = 0; i < 12; ++i) {
    // One board serves all twelve entries, since the test looks only at which indices are picked.
    // The catalogue lies in the same folder and names the files without a path.
    folder.Write(fmt::format("level_{}.json", i), kTwoScrewBoard);
    entries += fmt::format("{}{{\"file\": \"level_{}.json\"}}", i ? "," : "", i);
  }
  const std::string catalogue = folder.Write("catalogue.json", "{\"levels\": [" + entries + "]}").string();
  struct Case {
    const char* sample;
    const char* rotation;
    const char* indices;
  };
  // The picks are spread evenly and shifted by the rotation. 4 of 12 makes steps of 3, so rotation
  // 4 starts at index 1. For 5 of 12 the steps 0, 2.4, 4.8, 7.2 and 9.6 round down to 0, 2, 4, 7
  // and 9, and rotation 1 gives 1, 3, 5, 8 and 10. A sample larger than the catalogue takes every
  // level.
  for (const Case& c : {Case{"4", "0", "4 of 12 levels (indices 0,3,6,9)"}, Case{"4", "2", "(indices 2,5,8,11)"},
                        Case{"4", "4", "(indices 1,4,7,10)"}, Case{"5", "1", "5 of 12 levels (indices 1,3,5,8,10)"},
                        Case{"40", "7", "12 of 12 levels (indices all)"}}) {
    const ToolRun run = Tool({"solve", catalogue, "--quiet", "--sample", c.sample, "--rotation", c.rotation});
    EXPECT_EQ(run.status, tavron::levels::EXIT_OK) << run.err;
    EXPECT_NE(run.err.find(c.indices), std::string::npos) << c.sample << "/" << c.rotation << ": " << run.err;
  }
  // Which levels are picked depends on the day the test runs, so only their number is checked.
  const ToolRun today = Tool({"solve", catalogue, "--quiet", "--sample", "3", "--rotation", "today"});
  EXPECT_EQ(today.status, tavron::levels::EXIT_OK);
  EXPECT_NE(today.err.find("3 of 12 levels"), std::string::npos) << today.err;
  EXPECT_EQ(Tool({"solve", catalogue, "--sample", "3", "--rotation", "soon"}).status, tavron::levels::EXIT_USAGE);
}

TEST(CurveCommand, PlotsAReportAndNamesABadLine) {
  TempFolder folder;
  // The report has a blank line before its last entry, which is passed over: three levels are
  // counted.
  const auto report = folder.Write("report.jsonl", R"({"level": "a", "moves": 3, "difficulty": 1}
{"level": "b", "moves": 9, "difficulty": 4}

{"level": "c", "moves": 20, "difficulty": 9}
)");
  const auto picture = folder.path() / "curve.png";
  const ToolRun run = Tool({"curve", report.string(), picture.string(), "--width", "400"});
  EXPECT_EQ(run.status, tavron::levels::EXIT_OK) << run.err;
  EXPECT_NE(run.out.find("3 levels"), std::string::npos) << run.out;
  EXPECT_GT(std::filesystem::file_size(picture), 1000u);

  // The first line has no level name and is still accepted; the second has text for its moves, and
  // the message must give its line number.
  const auto bad = folder.Write("bad.jsonl", "{\"moves\": 3, \"difficulty\": 1}\n{\"moves\": \"many\"}\n");
  const ToolRun refused = Tool({"curve", bad.string(), picture.string()});
  EXPECT_EQ(refused.status, tavron::levels::EXIT_USAGE);
  EXPECT_NE(refused.err.find("line 2"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace tools_test
