// Blocks: pinned while any of their holes holds a screw, released at the end of the frame in
// which the last screw left, sliding at constant speed, waiting short of a screw in the way
// and leaving through the edge.
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "engine/physics/Rigidbody.h"
#include "game/puzzle/board/BoardDimensions.h"
#include "game/puzzle/rules/RuleBoard.h"
#include "tests/game/puzzle/PuzzleTestSupport.h"

namespace puzzle_test {
namespace {

namespace Dimensions = VelkGames::Tavron::Board::BoardDimensions;

// The red plate (x -2..1, y 0..1) slides up. Screw "blocker" stands in its way at (0.5, 3.5);
// the free hole "path" lies in its way too, but a hole is no obstacle.
constexpr const char* kSlidingPlate = R"({
  "id": "sliding-plate",
  "board": { "width": 6, "height": 10 },
  "holes": [
    { "name": "a", "x": -1.5, "y": 0.5 },
    { "name": "b", "x": 0.5, "y": 0.5 },
    { "name": "stop", "x": 0.5, "y": 3.5 },
    { "name": "path", "x": -1.5, "y": 2.5 },
    { "name": "f1", "x": -2, "y": -3 },
    { "name": "f2", "x": 0, "y": -3 },
    { "name": "f3", "x": 2, "y": -3 }
  ],
  "plates": [ {
    "name": "red", "colour": "#E04848", "direction": "up",
    "grid": { "x": -2, "y": 1, "rows": ["###"] },
    "holes": [ { "hole": "a", "x": -1.5, "y": 0.5 }, { "hole": "b", "x": 0.5, "y": 0.5 } ]
  } ],
  "screws": [ { "name": "s1", "hole": "a" }, { "name": "s2", "hole": "b" }, { "name": "blocker", "hole": "stop" } ]
})";

// The red plate's top edge where it waits for the blocker: the screw's body, then the gap.
constexpr float kWaitingTop = 3.5f - VelkGames::Tavron::Board::BoardDimensions::SCREW_BODY_RADIUS -
                              VelkGames::Tavron::Board::BoardDimensions::TOUCH_OFFSET;

class BlockTest : public BoardTest {
 protected:
  void SetUp() override {
    Load(kSlidingPlate);
    red = BlockNamed("red");
  }
  float RedTop() const { return red->transform()->position().y + 0.5f; }
  Block* red = nullptr;
};

TEST_F(BlockTest, ThePlateIsReleasedAtTheEndOfTheFrameOfItsLastScrewsMoveAndSlidesFromTheNextStep) {
  Move("s1", "f1");
  RunSeconds(0.5);
  EXPECT_FALSE(red->Moving());  // s2 still pins it
  EXPECT_EQ(red->Slots().size(), 2u);

  Tap("b");
  RunSeconds(0.4);
  const eng::Vector3 before = red->transform()->position();
  Tap("f2");
  EXPECT_TRUE(red->Moving());
  EXPECT_TRUE(red->Slots().empty());
  EXPECT_EQ(red->transform()->position(), before);  // released after this frame's physics

  const double fixedBefore = eng::Time::fixedTime();
  ASSERT_TRUE(RunUntil([&] { return eng::Time::fixedTime() > fixedBefore; }, 1));
  // One step at speed 1, straight up.
  EXPECT_NEAR(red->transform()->position().y - before.y, eng::Time::fixedDeltaTime(), 1e-5);
  EXPECT_FLOAT_EQ(red->transform()->position().x, before.x);
}

TEST_F(BlockTest, MovingAScrewToAnotherEmptyHoleOfTheSamePlateKeepsItPinned) {
  Move("s1", "f1");
  Move("s2", "a");
  EXPECT_EQ(HoleOf("s2"), "a");
  RunSeconds(1);
  EXPECT_FALSE(red->Moving());
  EXPECT_TRUE(SlotNamed("b")->IsAvailable());
  EXPECT_TRUE(red->HasAvailableSlot());
}

TEST_F(BlockTest, APlateWaitsShortOfAScrewInItsWayAndSlidesOnWhenTheScrewIsMoved) {
  Move("s1", "f1");
  Move("s2", "f2");
  RunSeconds(4);
  EXPECT_TRUE(red->Moving());
  EXPECT_TRUE(red->Paused());
  EXPECT_NEAR(RedTop(), kWaitingTop, 0.01);
  EXPECT_EQ(outs.count(), 0);

  // Lifted, the screw still stands in the way.
  Tap("stop");
  RunSeconds(0.5);
  EXPECT_TRUE(red->Paused());
  EXPECT_NEAR(RedTop(), kWaitingTop, 0.01);

  Tap("f3");
  ASSERT_TRUE(RunUntil([&] { return outs.count() > 0; }, 5));
  EXPECT_EQ(outs.last()->Block(), red);
  EXPECT_FALSE(red->gameObject()->activeSelf());
  EXPECT_FALSE(red->Moving());
  RunSeconds(1);
  EXPECT_EQ(outs.count(), 1);
}

TEST_F(BlockTest, AReleasedHoleStaysOnTheBoardWithoutItsPlateRingAndOpensOnceThePlateHasPassed) {
  Slot* a = SlotNamed("a");
  eng::GameObject* ring = a->HoleSelf();
  Move("s1", "f1");
  Move("s2", "f2");
  EXPECT_EQ(a->block(), nullptr);
  EXPECT_EQ(a->transform()->parent(), red->transform()->parent());
  EXPECT_EQ(ring->transform().parent(), red->transform());
  EXPECT_EQ(a->transform()->position(), eng::Vector3(-1.5f, 0.5f, 0));
  EXPECT_FALSE(a->IsAvailable());  // the plate still lies across it

  ASSERT_TRUE(RunUntil([&] { return a->IsAvailable(); }, 3));
  // Only once the plate's lower edge has cleared the probe around the hole.
  EXPECT_GT(red->transform()->position().y - 0.5f, 0.5f + Slot::BLOCK_PROBE_RADIUS - 1e-3f);
}

// Two plates of one layer waiting on the same screw "gate": "hex" going up (its top right
// edge a slope) and "ell" going left. Once the gate goes, each slides into the other's way
// and they meet at the slope, each waiting on the other.
constexpr const char* kSlantMeeting = R"({
  "id": "slant-meeting",
  "board": { "width": 7, "height": 9 },
  "holes": [ { "name": "t", "x": -1.5, "y": -1 }, { "name": "e1", "x": 1, "y": 4 }, { "name": "e2", "x": 2, "y": 4 },
             { "name": "gate", "x": -1, "y": 3 }, { "name": "f1", "x": 2.5, "y": -3.5 }, { "name": "f2", "x": 1.5, "y": -3.5 },
             { "name": "f3", "x": 0.5, "y": -3.5 }, { "name": "f4", "x": 2.5, "y": -2.5 } ],
  "plates": [
    { "name": "hex", "colour": "#1FA69A", "direction": "up", "speed": 3,
      "polygon": [[-1.5, -2.5], [-2.5, -1.75], [-2.5, -0.25], [-1.5, 0.5], [-0.5, -0.25], [-0.5, -1.75]],
      "holes": [ { "hole": "t", "x": -1.5, "y": -1 } ] },
    { "name": "ell", "colour": "#D9B77E", "direction": "left", "speed": 3,
      "grid": { "x": 0.5, "y": 4.5, "rows": ["##", "#."] },
      "holes": [ { "hole": "e1", "x": 1, "y": 4 }, { "hole": "e2", "x": 2, "y": 4 } ] } ],
  "screws": [ { "name": "st", "hole": "t" }, { "name": "s1", "hole": "e1" }, { "name": "s2", "hole": "e2" },
              { "name": "sg", "hole": "gate" } ]
})";

TEST_F(BoardTest, TwoPlatesThatMeetAtASlantEachWaitingOnTheOtherHoldTheirPlaces) {
  Load(kSlantMeeting);
  Move("st", "f1");
  Move("s1", "f2");
  Move("s2", "f3");
  Block* hex = BlockNamed("hex");
  Block* ell = BlockNamed("ell");
  ASSERT_TRUE(hex->Moving() && hex->Paused() && ell->Moving() && ell->Paused());
  Move("sg", "f4");
  // Neither shoves the other back along its way: the hex never goes down, and once they
  // touch both stay where they are.
  float hexHighest = hex->transform()->position().y;
  bool hexWentBack = false;
  for (int frame = 0; frame < 180; ++frame) {
    RunFrames(1);
    const float y = hex->transform()->position().y;
    hexWentBack = hexWentBack || y < hexHighest - 1e-4f;
    hexHighest = std::max(hexHighest, y);
  }
  EXPECT_FALSE(hexWentBack);
  ASSERT_TRUE(hex->gameObject()->activeInHierarchy() && ell->gameObject()->activeInHierarchy());
  EXPECT_TRUE(hex->Paused() && ell->Paused());
  const eng::Vector3 hexAt = hex->transform()->position(), ellAt = ell->transform()->position();
  RunSeconds(2);
  EXPECT_NEAR(hex->transform()->position().y, hexAt.y, 1e-4f);
  EXPECT_NEAR(ell->transform()->position().x, ellAt.x, 1e-4f);

  // The rule model, settling one plate after the other, comes to the same places (the
  // agreement check's tolerance), from the hex's start at y -1 and the ell's at x 1.5.
  namespace Rules = VelkGames::Tavron::Rules;
  const auto parsed = VelkGames::Tavron::Levels::ParseLevelFile(kSlantMeeting, "board.json");
  const Rules::RuleBoardBuild model = Rules::RuleBoard::Build(*parsed.level);
  ASSERT_TRUE(model.ok()) << model.error;
  Rules::RuleState state = model.board->Initial();
  for (const auto& [from, to] : {std::pair{"t", "f1"}, {"e1", "f2"}, {"e2", "f3"}, {"gate", "f4"}})
    model.board->Apply(state, {static_cast<std::uint8_t>(model.board->FindHole(from)), static_cast<std::uint8_t>(model.board->FindHole(to))});
  ASSERT_EQ(state.plate[0], Rules::PlateState::Waiting);
  ASSERT_EQ(state.plate[1], Rules::PlateState::Waiting);
  EXPECT_NEAR(state.offset[0], hexAt.y + 1.0f, 0.02f);
  EXPECT_NEAR(state.offset[1], 1.5f - ellAt.x, 0.02f);
}

// The violet L (its wide row x -4..-1, y -3..-2, its wing x -2..-1 above) slides up under the
// pinned red plate (x -4..-2, y -1..3): the top of the wide row runs flat onto red's bottom
// edge, while the wing's side slides along red's right edge.
constexpr const char* kFlatMeeting = R"({
  "id": "flat-meeting",
  "board": { "width": 8, "height": 12 },
  "holes": [ { "name": "v1", "x": -1.5, "y": -1.5 }, { "name": "v2", "x": -3.5, "y": -2.5 }, { "name": "r1", "x": -2.5, "y": -0.5 },
             { "name": "r2", "x": -3.5, "y": 2.5 }, { "name": "f1", "x": 1.5, "y": 1.5 }, { "name": "f2", "x": 2.5, "y": 1.5 } ],
  "plates": [
    { "name": "violet", "colour": "#7452FF", "direction": "up", "speed": 3, "cornerRadius": 0.15,
      "grid": { "x": -4, "y": -1, "rows": ["..#", "###"] },
      "holes": [ { "hole": "v1", "x": -1.5, "y": -1.5 }, { "hole": "v2", "x": -3.5, "y": -2.5 } ] },
    { "name": "red", "colour": "#E8115E", "direction": "up", "speed": 3, "cornerRadius": 0.15,
      "grid": { "x": -4, "y": 3, "rows": ["##", "##", "##", "##"] },
      "holes": [ { "hole": "r1", "x": -2.5, "y": -0.5 }, { "hole": "r2", "x": -3.5, "y": 2.5 } ] } ],
  "screws": [ { "name": "s1", "hole": "v1" }, { "name": "s2", "hole": "v2" }, { "name": "s3", "hole": "r1" },
              { "name": "s4", "hole": "r2" } ]
})";

TEST_F(BoardTest, APlateRunningFlatOntoAPinnedPlatesEdgeWaitsThere) {
  Load(kFlatMeeting);
  Move("s1", "f2");
  Move("s2", "f1");
  Block* violet = BlockNamed("violet");
  RunSeconds(2);
  // Its wide row's top waits the gap short of red's bottom edge at y -1, every frame.
  ASSERT_TRUE(violet->Moving());
  EXPECT_TRUE(violet->Paused());
  const float waitingAt = -1.0f - VelkGames::Tavron::Board::BoardDimensions::TOUCH_OFFSET;
  EXPECT_NEAR(violet->transform()->position().y, waitingAt, 1e-3f);
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(1);
    ASSERT_NEAR(violet->transform()->position().y, waitingAt, 1e-3f) << "frame " << frame;
  }

  namespace Rules = VelkGames::Tavron::Rules;
  const auto parsed = VelkGames::Tavron::Levels::ParseLevelFile(kFlatMeeting, "board.json");
  const Rules::RuleBoardBuild model = Rules::RuleBoard::Build(*parsed.level);
  ASSERT_TRUE(model.ok()) << model.error;
  Rules::RuleState state = model.board->Initial();
  for (const auto& [from, to] : {std::pair{"v1", "f2"}, {"v2", "f1"}})
    model.board->Apply(state, {static_cast<std::uint8_t>(model.board->FindHole(from)), static_cast<std::uint8_t>(model.board->FindHole(to))});
  ASSERT_EQ(state.plate[0], Rules::PlateState::Waiting);
  EXPECT_NEAR(state.offset[0], waitingAt + 2.0f, 1e-3f);
}

// Two plates of one layer, released one after the other: the brown bar (x -3..0, y 0..1)
// goes down and waits on the screw "gate" below it; the red C (its arms x 1..3 at the top and
// the bottom, its spine x 2..3, open to the left) goes left and waits on the bar with its top
// arm. Once the gate goes the bar comes down past the top arm, the C goes on as soon as the
// bar has cleared it and slips its bottom arm under the bar before the bar gets that low.
// With the screw "stop" in the bottom arm's way the C waits on it; without, the C's spine
// meets the bar's side. The bar comes to rest on the bottom arm either way.
constexpr const char* kCrossingPlates = R"({
  "id": "crossing-plates",
  "board": { "width": 6, "height": 8 },
  "holes": [ { "name": "n1", "x": -2.5, "y": 0.5 }, { "name": "n2", "x": -1.5, "y": 0.5 }, { "name": "r1", "x": 2.5, "y": -3.5 },
             { "name": "r2", "x": 1.5, "y": -0.5 }, { "name": "r3", "x": 2.5, "y": -1.5 }, { "name": "gate", "x": -0.5, "y": -1.5 },
             { "name": "stop", "x": -0.5, "y": -3.5 }, { "name": "f1", "x": -2.5, "y": 3.5 }, { "name": "f2", "x": -1.5, "y": 3.5 },
             { "name": "f3", "x": -0.5, "y": 3.5 }, { "name": "f4", "x": 0.5, "y": 3.5 }, { "name": "f5", "x": 1.5, "y": 3.5 },
             { "name": "f6", "x": 2.5, "y": 3.5 } ],
  "plates": [
    { "name": "brown", "colour": "#825636", "direction": "down", "speed": 3, "cornerRadius": 0.4,
      "grid": { "x": -3, "y": 1, "rows": ["###"] }, "holes": [ { "hole": "n1", "x": -2.5, "y": 0.5 }, { "hole": "n2", "x": -1.5, "y": 0.5 } ] },
    { "name": "red", "colour": "#E8115E", "direction": "left", "speed": 3, "cornerRadius": 0.15,
      "grid": { "x": 1, "y": 0, "rows": ["##", ".#", ".#", "##"] },
      "holes": [ { "hole": "r1", "x": 2.5, "y": -3.5 }, { "hole": "r2", "x": 1.5, "y": -0.5 }, { "hole": "r3", "x": 2.5, "y": -1.5 } ] } ],
  "screws": [ { "name": "s1", "hole": "n1" }, { "name": "s2", "hole": "n2" }, { "name": "s3", "hole": "r1" }, { "name": "s4", "hole": "r2" },
              { "name": "s5", "hole": "r3" }, { "name": "sg", "hole": "gate" }, { "name": "ss", "hole": "stop" } ]
})";

struct CrossingCase {
  const char* name;
  bool stopScrew;
  float redSlid, brownSlid;  // where each waits in the end, along its way
};
class CrossingPlatesTest : public BoardTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(CrossingPlatesTest, APlateReleasedOnceAnotherHasPassedItSlipsUnderThatOneBeforeItComesDown) {
  const CrossingCase& c = GetParam();
  std::string json = kCrossingPlates;
  const std::string stopScrew = R"(, { "name": "ss", "hole": "stop" })";
  if (!c.stopScrew) json.replace(json.find(stopScrew), stopScrew.size(), "");
  const std::vector<std::pair<const char*, const char*>> moves = {{"n1", "f1"}, {"n2", "f2"}, {"r1", "f3"},
                                                                  {"r2", "f4"}, {"r3", "f5"}, {"gate", "f6"}};
  Load(json);
  for (const auto& [from, to] : moves) {
    Tap(from);
    RunSeconds(0.4);
    Tap(to);
    RunSeconds(1.5);
  }
  Block* brown = BlockNamed("brown");
  Block* red = BlockNamed("red");
  ASSERT_TRUE(brown->gameObject()->activeInHierarchy() && red->gameObject()->activeInHierarchy());
  EXPECT_TRUE(brown->Paused() && red->Paused());
  EXPECT_NEAR(2.0f - red->transform()->position().x, c.redSlid, 0.01f);
  EXPECT_NEAR(0.5f - brown->transform()->position().y, c.brownSlid, 0.01f);

  // The rule model, settling the two in time once their ways cross, ends the same.
  namespace Rules = VelkGames::Tavron::Rules;
  const auto parsed = VelkGames::Tavron::Levels::ParseLevelFile(json, "board.json");
  const Rules::RuleBoardBuild model = Rules::RuleBoard::Build(*parsed.level);
  ASSERT_TRUE(model.ok()) << model.error;
  Rules::RuleState state = model.board->Initial();
  for (const auto& [from, to] : moves)
    model.board->Apply(state, {static_cast<std::uint8_t>(model.board->FindHole(from)), static_cast<std::uint8_t>(model.board->FindHole(to))});
  ASSERT_EQ(state.plate[0], Rules::PlateState::Waiting);
  ASSERT_EQ(state.plate[1], Rules::PlateState::Waiting);
  EXPECT_NEAR(state.offset[0], c.brownSlid, 0.02f);
  EXPECT_NEAR(state.offset[1], c.redSlid, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(StopScrewOrTheBarsSide, CrossingPlatesTest,
                         ::testing::Values(CrossingCase{"TheCWaitsOnTheStopScrew", true, 1.28f, 2.98f},
                                           CrossingCase{"TheCMeetsTheBarsSide", false, 1.98f, 2.98f}),
                         [](const ::testing::TestParamInfo<CrossingCase>& info) { return std::string(info.param.name); });

// The red C (its arms 2 wide at the top and the bottom, its spine 1 wide, open to the left)
// goes left, `shift` to the right of x 0. In its opening, against the spine's inner face
// (which lies exactly level with the C's position, the middle of its box), sits either the
// pinned grey plate, which holds the screw "sg" 0.5 short of that face, or the screw "sg"
// itself in a board hole.
std::string LevelTouchBoard(float shift, bool screwAgainstTheFace) {
  const std::string grey = fmt::format(R"(, {{ "name": "grey", "colour": "#9A9A9A", "direction": "up", "speed": 3,
      "polygon": [[{0}, -2.5], [{1}, -2.5], [{1}, -1.5], [{0}, -1.5]], "holes": [ {{ "hole": "g1", "x": {2}, "y": -2 }} ] }})",
                                       0.2f + shift, 1.0f + shift, 0.5f + shift);
  return fmt::format(R"({{
  "id": "level-touch",
  "board": {{ "width": 8, "height": 8 }},
  "holes": [ {{ "name": "r1", "x": {0}, "y": -3.5 }}, {{ "name": "r2", "x": {0}, "y": -0.5 }}, {{ "name": "g1", "x": {1}, "y": -2 }},
             {{ "name": "f1", "x": -1.5, "y": 3.5 }}, {{ "name": "f2", "x": -0.5, "y": 3.5 }} ],
  "plates": [ {{ "name": "red", "colour": "#E8115E", "direction": "left", "speed": 3,
                "grid": {{ "x": {2}, "y": 0, "rows": ["##", ".#", ".#", "##"] }},
                "holes": [ {{ "hole": "r1", "x": {0}, "y": -3.5 }}, {{ "hole": "r2", "x": {0}, "y": -0.5 }} ] }}{3} ],
  "screws": [ {{ "name": "s1", "hole": "r1" }}, {{ "name": "s2", "hole": "r2" }}, {{ "name": "sg", "hole": "g1" }} ]
}})",
                     1.5f + shift, (screwAgainstTheFace ? 1.0f - Dimensions::SCREW_BODY_RADIUS : 0.5f) + shift, shift,
                     screwAgainstTheFace ? "" : grey);
}

struct LevelTouchCase {
  const char* name;
  bool screwAgainstTheFace;
  float shift;
};
class LevelTouchTest : public BoardTest, public ::testing::WithParamInterface<LevelTouchCase> {};

// A touch level with a plate's position does not stop it, whatever the float noise of where
// the sweep finds it: the C slides on into the grey plate, up to the screw in it, or on
// through the screw and off the board.
TEST_P(LevelTouchTest, APlateStartingAgainstAFaceLevelWithItsPositionSlidesOn) {
  namespace Rules = VelkGames::Tavron::Rules;
  const LevelTouchCase& c = GetParam();
  const std::string json = LevelTouchBoard(c.shift, c.screwAgainstTheFace);
  Load(json);
  Move("s1", "f1");
  Move("s2", "f2");
  RunSeconds(1);
  Block* red = BlockNamed("red");
  const auto parsed = VelkGames::Tavron::Levels::ParseLevelFile(json, "board.json");
  const Rules::RuleBoardBuild model = Rules::RuleBoard::Build(*parsed.level);
  ASSERT_TRUE(model.ok()) << model.error;
  Rules::RuleState state = model.board->Initial();
  for (const auto& [from, to] : {std::pair{"r1", "f1"}, {"r2", "f2"}})
    model.board->Apply(state, {static_cast<std::uint8_t>(model.board->FindHole(from)), static_cast<std::uint8_t>(model.board->FindHole(to))});
  if (c.screwAgainstTheFace) {
    EXPECT_FALSE(red->gameObject()->activeInHierarchy());
    EXPECT_EQ(state.plate[0], Rules::PlateState::Out);
    return;
  }
  const float waitsAt = 0.5f - Dimensions::SCREW_BODY_RADIUS - Dimensions::TOUCH_OFFSET;
  ASSERT_TRUE(red->gameObject()->activeInHierarchy());
  EXPECT_TRUE(red->Moving() && red->Paused());
  EXPECT_NEAR(1.0f + c.shift - red->transform()->position().x, waitsAt, 1e-3f);
  ASSERT_EQ(state.plate[0], Rules::PlateState::Waiting);
  EXPECT_NEAR(state.offset[0], waitsAt, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(PlateOrScrew, LevelTouchTest,
                         ::testing::Values(LevelTouchCase{"PlateOnTheGrid", false, 0.0f}, LevelTouchCase{"PlateOffTheGrid", false, 0.3f},
                                           LevelTouchCase{"ScrewOnTheGrid", true, 0.0f}, LevelTouchCase{"ScrewOffTheGrid", true, -0.7f}),
                         [](const ::testing::TestParamInfo<LevelTouchCase>& info) { return std::string(info.param.name); });

// A square board; the plate at its centre slides diagonally into the corner, where the top
// and right exits overlap, and reaches both in the same physics step.
constexpr const char* kCornerRun = R"({
  "id": "corner-run",
  "board": { "width": 6, "height": 6 },
  "holes": [ { "name": "pin", "x": 0, "y": 0 }, { "name": "free", "x": -2, "y": -2 } ],
  "plates": [ {
    "name": "diagonal", "colour": "#3C78D8", "direction": 45, "speed": 3,
    "polygon": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]],
    "holes": [ { "hole": "pin", "x": 0, "y": 0 } ]
  } ],
  "screws": [ { "name": "s", "hole": "pin" } ]
})";

TEST_F(BoardTest, APlateThatReachesTwoExitsAtOnceLeavesOnce) {
  Load(kCornerRun);
  Move("s", "free");
  ASSERT_TRUE(RunUntil([&] { return outs.count() > 0; }, 5));
  RunSeconds(0.5);
  EXPECT_EQ(outs.count(), 1);
  EXPECT_EQ(outs.last()->Block(), BlockNamed("diagonal"));
}

}  // namespace
}  // namespace puzzle_test
