// Blocks: pinned while any of their holes holds a screw, released at the end of the frame in
// which the last screw left, sliding at constant speed, waiting short of a screw in the way
// and leaving through the edge.
#include <gmock/gmock.h>

#include "engine/physics/Rigidbody.h"
#include "game/puzzle/board/BoardDimensions.h"
#include "tests/game/puzzle/PuzzleTestSupport.h"

namespace puzzle_test {
namespace {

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
