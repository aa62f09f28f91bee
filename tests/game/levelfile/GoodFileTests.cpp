// Sound files come back as the model the board builder reads, with defaults filled in.

#include "game/puzzle/levelfile/BoardGeometry.h"
#include "game/puzzle/levelfile/LevelFileValidator.h"
#include "tests/game/levelfile/LevelFileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace VelkGames::Tavron::Levels::Testing {
namespace {

// Feeds sound boards to the level parser and compares the model that comes back with expected
// values. One board sets a value for field after field, while the others start from SoundBoard(),
// change its JSON and go through Parse, which dumps it to text again so that the parser sees what
// a file would hold. The validator is also run on a model changed in code, and the example boards
// on disk are loaded by path. Expected boxes and exits come from the geometry helpers, so they
// follow the board's size.
constexpr const char* kEveryField = R"({
  // Comments are welcome in a hand-written board.
  "id": "every-field",
  "duration": 90,
  "stuckTime": 2.5,
  "guidedTaps": true,
  "board": { "width": 6, "height": 8 },
  "holes": [
    { "name": "a", "x": -1.5, "y": 2.5 },
    { "name": "b", "x": 1.5, "y": 2.5 },
    { "name": "c", "x": 0, "y": -1 },
    { "name": "free", "x": 2, "y": -3 }
  ],
  "plates": [
    {
      "name": "long", "colour": "#40A860", "layer": 2, "direction": 90, "speed": 1.5,
      "grid": { "x": -2, "y": 3, "cell": 1, "rows": ["####"] },
      "cornerRadius": 0.2,
      "holes": [ { "hole": "a", "x": -1.5, "y": 2.5 }, { "hole": "b", "x": 1.5, "y": 2.5 } ]
    },
    {
      "name": "wedge", "colour": "#A050C080", "direction": { "x": 3, "y": 4 },
      "polygon": [[-1, -2], [0, 0], [1, -2], [-1, -2]],
      "holes": [ { "hole": "c", "x": 0, "y": -1 } ]
    }
  ],
  "screws": [
    { "name": "pin-a", "hole": "a", "colour": "#102030" },
    { "name": "pin-b", "hole": "b" },
    { "name": "pin-c", "hole": "c" }
  ],
  "ropes": [ { "screws": ["pin-a", "pin-c"], "length": 4.5 } ],
  "ice": [
    { "pieces": 3, "rect": { "x": 0, "y": -3, "width": 2, "height": 1 }, "layer": 3 },
    { "pieces": 1, "polygon": [[2, 2], [3, 2], [3, 3]] }
  ],
  "exits": [ "top", { "x": 3.5, "y": 0, "width": 1, "height": 10 } ]
})";

// Alpha defaults to 255, which becomes 1, so a six-digit colour is opaque. Channels are scaled to
// 0..1: 0x40 is 64, giving 64 / 255, about 0.251.
eng::Color Rgba(int r, int g, int b, int a = 255) {
  return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
          static_cast<float>(a) / 255};
}

TEST(LevelFileGood, EveryFieldArrivesInTheModel) {
  // The text goes in directly, because Parse takes a JSON value and that could not carry the
  // comment line.
  const LevelFileResult result = ParseLevelFile(kEveryField, kFileName);
  // Stops the test before result.level is dereferenced, and prints the errors that kept the board
  // from loading.
  ASSERT_TRUE(result.ok()) << ::testing::PrintToString(ErrorTexts(result));
  const LevelFile& level = *result.level;
  EXPECT_EQ(level.id, "every-field");
  EXPECT_EQ(level.duration, 90);
  EXPECT_EQ(level.stuckTime, 2.5f);
  EXPECT_TRUE(level.guidedTaps);
  EXPECT_TRUE(level.guide.empty());  // the catalogue fills it from the stored solution
  EXPECT_EQ(level.board, (BoardSize{6, 8}));
  EXPECT_EQ(level.holes, (std::vector<LevelHole>{{"a", {-1.5f, 2.5f}}, {"b", {1.5f, 2.5f}}, {"c", {0, -1}},
                                                 {"free", {2, -3}}}));

  // Degrees run anticlockwise from +x, so 90 turns into {0, 1}. The grid stays a grid in the
  // model, with its corner, cell size and rows, and is not turned into an outline.
  const LevelPlate expectedLong{"long", Rgba(0x40, 0xA8, 0x60), 2, {0, 1}, 1.5f,
                                PlateGrid{{-2, 3}, 1, {"####"}}, 0.2f,
                                {{"a", {-1.5f, 2.5f}}, {"b", {1.5f, 2.5f}}}};
  EXPECT_EQ(level.plates.at(0), expectedLong);
  const LevelPlate& wedge = level.plates.at(1);
  // The fourth pair of hex digits is alpha: 0x80 gives 128 / 255, about 0.502.
  EXPECT_EQ(wedge.colour, Rgba(0xA0, 0x50, 0xC0, 0x80));
  // {3, 4} has length 5, so the unit vector is 3/5 and 4/5. The comparison allows for rounding
  // because neither fraction is exact in binary.
  EXPECT_FLOAT_EQ(wedge.direction.x, 0.6f);
  EXPECT_FLOAT_EQ(wedge.direction.y, 0.8f);
  // The author's closing point is kept as written; the outline drops it.
  EXPECT_EQ(std::get<Polygon>(wedge.shape), (Polygon{{-1, -2}, {0, 0}, {1, -2}, {-1, -2}}));

  // A screw without a colour stays nullopt, so the model still tells "not given" apart from a
  // colour that was chosen.
  EXPECT_EQ(level.screws, (std::vector<LevelScrew>{{"pin-a", Rgba(0x10, 0x20, 0x30), "a"},
                                                   {"pin-b", std::nullopt, "b"},
                                                   {"pin-c", std::nullopt, "c"}}));
  EXPECT_EQ(level.ropes, (std::vector<LevelRope>{{"pin-a", "pin-c", 4.5f}}));
  // An ice rect is given by its centre and becomes four corners, anticlockwise from the lower
  // left: centre (0, -3) with width 2 and height 1 spans x -1..1 and y -3.5..-2.5. The second
  // patch names no layer and gets 0.
  EXPECT_EQ(level.ice, (std::vector<LevelIce>{{3, {{-1, -3.5f}, {1, -3.5f}, {1, -2.5f}, {-1, -2.5f}}, 3},
                                              {1, {{2, 2}, {3, 2}, {3, 3}}, 0}}));
  // A named exit keeps its side and takes a box worked out from the board's size. An exit given as
  // a rectangle has no side, and its position and size are kept as written.
  EXPECT_EQ(level.exits, (std::vector<LevelExit>{{BoardSide::Top, SideExitBox(BoardSide::Top, level.board)},
                                                 {std::nullopt, {{3.5f, 0}, {1, 10}}}}));
}

TEST(LevelFileGood, DefaultsFillWhatTheFileLeavesOut) {
  const LevelFileResult result = Parse(SoundBoard());
  ASSERT_TRUE(result.ok()) << ::testing::PrintToString(ErrorTexts(result));
  const LevelFile& level = *result.level;
  EXPECT_EQ(level.duration, 0);
  EXPECT_EQ(level.stuckTime, 1);
  EXPECT_FALSE(level.guidedTaps);
  EXPECT_TRUE(level.ropes.empty());
  EXPECT_TRUE(level.ice.empty());
  // A board that lists no exits is open on its sides, as if they had been named.
  EXPECT_EQ(level.exits, AllSideExits(level.board));
  const LevelPlate& plate = level.plates.at(0);
  EXPECT_EQ(plate.layer, 0);
  EXPECT_EQ(plate.speed, 1);
  EXPECT_EQ(plate.cornerRadius, 0);
  // SoundBoard leaves out "cell", so 1 is the default here. std::get throws if the shape were a
  // polygon, which also fails the test.
  EXPECT_EQ(std::get<PlateGrid>(plate.shape).cell, 1);
  EXPECT_EQ(level.screws.at(0).colour, std::nullopt);
}

TEST(LevelFileGood, DirectionsAreUnitVectorsInTheBoardPlane) {
  // Words, degrees and vectors must meet in the same result: "up", 90 and {0, 5} come out as {0,
  // 1}, the last one after division by its length of 5.
  const std::vector<std::pair<nlohmann::json, BoardPoint>> cases = {
      {"up", {0, 1}},  {"down", {0, -1}}, {"left", {-1, 0}}, {"right", {1, 0}},
      {0, {1, 0}},     {90, {0, 1}},      {180, {-1, 0}},    {-90, {0, -1}},
      {{{"x", 0}, {"y", 5}}, {0, 1}},
  };
  for (const auto& [direction, expected] : cases) {
    nlohmann::json board = SoundBoard();
    board["plates"][0]["direction"] = direction;
    board["exits"] = nlohmann::json::array();  // any direction leads to an exit of its own
    for (const BoardSide side : {BoardSide::Top, BoardSide::Bottom, BoardSide::Left, BoardSide::Right})
      board["exits"].push_back(BoardSideName(side));
    const LevelFileResult result = Parse(board);
    ASSERT_TRUE(result.ok()) << direction.dump() << ::testing::PrintToString(ErrorTexts(result));
    EXPECT_EQ(result.level->plates[0].direction, expected) << direction.dump();
  }
}

TEST(LevelFileGood, HoleOffTheBoardIsFineOnAPlateThatOverhangsWithoutAnExit) {
  nlohmann::json board = SoundBoard();
  board["plates"][0]["grid"]["x"] = 2;  // x 2..4 overhangs the right edge at 3
  // The board hole and the plate's hole move together, so they still coincide, half a unit beyond
  // the right edge at x 3.
  board["holes"][0]["x"] = 3.5;
  board["plates"][0]["holes"][0]["x"] = 3.5;
  // nlohmann::json makes a one-element array of this list. The right side, where the plate
  // overhangs, is thus no exit.
  board["exits"] = {"top"};
  EXPECT_TRUE(Parse(board).ok()) << ::testing::PrintToString(ErrorTexts(Parse(board)));
}

TEST(LevelFileGood, ValidatorChecksAModelBuiltInCode) {
  LevelFile level = *Parse(SoundBoard()).level;
  // The name is only a prefix for messages, and no file called made.json has to exist.
  EXPECT_TRUE(ValidateLevelFile(level, "made.json").empty());
  // A zero direction moves the plate nowhere, so it can reach no exit.
  level.plates[0].direction = {0, 0};
  level.screws[1].hole = "h9";
  std::vector<std::string> texts;
  for (const LevelFileError& error : ValidateLevelFile(level, "made.json")) texts.push_back(error.ToString());
  // The vectors are compared in order: the screw's unknown hole is reported ahead of the plate's
  // direction, although the direction was changed first.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "made.json: screws[1].hole: no board hole is named \"h9\"",
                       "made.json: plates[0].direction: leads to no exit; sliding this way the plate never leaves the board"}));
}

TEST(LevelFileGood, ShippedExampleBoardsLoad) {
  const std::filesystem::path folder = std::filesystem::path(TAVRON_SOURCE_DIR) / "content" / "levels";
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json" || !entry.path().filename().string().starts_with("example-")) continue;
    ++examples;
    const LevelFileResult result = LoadLevelFile(entry.path());
    EXPECT_TRUE(result.ok()) << ::testing::PrintToString(ErrorTexts(result));
  }
  // Without this count the test would pass on a folder with no matching file, since the loop would
  // have checked nothing.
  EXPECT_GE(examples, 2);
}

}  // namespace
}  // namespace VelkGames::Tavron::Levels::Testing
