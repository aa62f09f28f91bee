// The outcome watcher: one win when the last plate leaves, one out-of-space loss once the
// board has been stuck for a second of game time, and none while a plate slides freely.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "game/flow/states/GameStateEvents.h"
#include "tests/game/puzzle/PuzzleTestSupport.h"

namespace puzzle_test {
namespace {

using VelkGames::Systems::GameStates::Events::GameFailedEvent;
using VelkGames::Systems::GameStates::Events::GameWonEvent;

// Keeps the game time of the first event of one type.
template <class E>
class TimeOfFirst {
 public:
  TimeOfFirst() { VelkGames::Systems::EventSystem::EventManager::RegisterHandler<E>(this, &TimeOfFirst::On); }
  ~TimeOfFirst() { VelkGames::Systems::EventSystem::EventManager::UnregisterHandler<E>(this, &TimeOfFirst::On); }
  TimeOfFirst(const TimeOfFirst&) = delete;
  TimeOfFirst& operator=(const TimeOfFirst&) = delete;
  double time = -1;
  int count = 0;

 private:
  void On(const E&) {
    if (count++ == 0) time = eng::Time::time();
  }
};

// Two plates, each pinned by one screw, and two free holes: both plates can leave.
constexpr const char* kTwoPlates = R"({
  "id": "two-plates",
  "board": { "width": 6, "height": 8 },
  "holes": [
    { "name": "r", "x": -1.5, "y": 1.5 }, { "name": "b", "x": 1.5, "y": -0.5 },
    { "name": "f1", "x": -2, "y": -3 }, { "name": "f2", "x": 2, "y": -3 }
  ],
  "plates": [
    { "name": "red", "colour": "#E04848", "direction": "up", "grid": { "x": -2, "y": 2, "rows": ["##"] },
      "holes": [ { "hole": "r", "x": -1.5, "y": 1.5 } ] },
    { "name": "blue", "colour": "#3C78D8", "direction": "right", "grid": { "x": 1, "y": 0, "rows": ["#"] },
      "holes": [ { "hole": "b", "x": 1.5, "y": -0.5 } ] }
  ],
  "screws": [ { "name": "s1", "hole": "r" }, { "name": "s2", "hole": "b" } ]
})";

// Every hole holds a screw and the plate cannot move: stuck from the start.
constexpr const char* kStuckFromTheStart = R"({
  "id": "stuck",
  "board": { "width": 6, "height": 8 },
  "holes": [ { "name": "p", "x": 0, "y": 0.5 }, { "name": "h", "x": 2, "y": -3 } ],
  "plates": [ { "name": "red", "colour": "#E04848", "direction": "up", "grid": { "x": -1, "y": 1, "rows": ["##"] },
                "holes": [ { "hole": "p", "x": 0, "y": 0.5 } ] } ],
  "screws": [ { "name": "s1", "hole": "p" }, { "name": "s2", "hole": "h" } ]
})";

// The yellow plate slides up a long way under the green one, which covers yellow's own hole
// and stays pinned; once s1 has left "p" no hole can take a screw.
nlohmann::json LongSlide() {
  return nlohmann::json::parse(R"({
    "id": "long-slide",
    "board": { "width": 6, "height": 12 },
    "holes": [ { "name": "p", "x": -0.5, "y": -4.5 }, { "name": "q", "x": -1.5, "y": -4.5 },
               { "name": "free", "x": 2.5, "y": -5.5 } ],
    "plates": [
      { "name": "yellow", "colour": "#F0C020", "direction": "up", "speed": 2,
        "grid": { "x": -1, "y": -4, "rows": ["##"] }, "holes": [ { "hole": "p", "x": -0.5, "y": -4.5 } ] },
      { "name": "green", "colour": "#40A860", "layer": 1, "direction": "left",
        "grid": { "x": -2, "y": -4, "rows": ["###"] }, "holes": [ { "hole": "q", "x": -1.5, "y": -4.5 } ] }
    ],
    "screws": [ { "name": "s1", "hole": "p" }, { "name": "s2", "hole": "q" } ]
  })");
}

class LevelHandlerTest : public BoardTest {
 protected:
  TimeOfFirst<GameWonEvent> won;
  TimeOfFirst<GameFailedEvent> failed;
};

TEST_F(LevelHandlerTest, TheLastPlateLeavingWinsOnce) {
  Load(kTwoPlates);
  Move("s1", "f1");
  ASSERT_TRUE(RunUntil([&] { return outs.count() == 1; }, 5));
  EXPECT_EQ(won.count, 0);
  EXPECT_EQ(handler->Blocks().size(), 1u);
  Move("s2", "f2");
  ASSERT_TRUE(RunUntil([&] { return outs.count() == 2; }, 5));
  RunSeconds(2);
  EXPECT_EQ(won.count, 1);
  EXPECT_EQ(machine->GamesWon(), 1);
  EXPECT_TRUE(machine->IsGameWon());
  ASSERT_NE(machine->GameEndData(), nullptr);
  EXPECT_EQ(machine->GameEndData()->GameEndType, GameEndType::Won);
  EXPECT_EQ(failed.count, 0);  // a board with no plates left is not stuck
}

TEST_F(LevelHandlerTest, AStuckBoardIsLostAtTheEndOfTheFirstFrameASecondOfGameTimeAfterItStuck) {
  Load(kStuckFromTheStart);
  const double stuckSince = handler->LastAvailableTime();
  double lastFrameBeforeLoss = stuckSince;
  while (failed.count == 0 && eng::Time::time() < stuckSince + 3) {
    lastFrameBeforeLoss = eng::Time::time();
    engine.Frame();
  }
  ASSERT_EQ(failed.count, 1);
  EXPECT_GE(failed.time - stuckSince, 1.0);
  EXPECT_LT(lastFrameBeforeLoss - stuckSince, 1.0);
  EXPECT_EQ(machine->GamesFailed(), 1);
  EXPECT_TRUE(machine->IsGameFailed());
  EXPECT_EQ(machine->GameEndData()->GameEndType, GameEndType::FailedOutOfSpace);
  RunSeconds(3);
  EXPECT_EQ(failed.count, 1);  // the watch ends with its one loss
}

TEST_F(LevelHandlerTest, TheStuckClockStandsStillWhileTheTimeScaleIsZero) {
  Load(kStuckFromTheStart);
  RunSeconds(0.5);
  eng::Time::setTimeScale(0);
  RunFrames(300);  // five seconds of real time
  EXPECT_EQ(failed.count, 0);
  eng::Time::setTimeScale(1);
  RunSeconds(0.45);
  EXPECT_EQ(failed.count, 0);
  RunSeconds(0.1);
  EXPECT_EQ(failed.count, 1);
}

TEST_F(LevelHandlerTest, APlateSlidingFreelyKeepsTheLevelAliveUntilItHasLeft) {
  Load(LongSlide().dump());
  Block* yellow = BlockNamed("yellow");
  Move("s1", "free");
  ASSERT_TRUE(yellow->Moving());
  // Five seconds of sliding with every hole taken or covered: not stuck.
  ASSERT_TRUE(RunUntil([&] { return outs.count() == 1; }, 8));
  const double leftAt = eng::Time::time();
  EXPECT_EQ(failed.count, 0);
  EXPECT_FALSE(SlotNamed("p")->IsAvailable());  // green still covers it
  ASSERT_TRUE(RunUntil([&] { return failed.count == 1; }, 2));
  EXPECT_NEAR(failed.time - leftAt, 1.0, 0.05);
  EXPECT_EQ(won.count, 0);
}

TEST_F(LevelHandlerTest, APlateWaitingAtAScrewCountsAsStuck) {
  nlohmann::json board = LongSlide();
  board["holes"].push_back({{"name", "stop"}, {"x", 0}, {"y", 2}});
  board["screws"].push_back({{"name", "blocker"}, {"hole", "stop"}});
  Load(board.dump());
  Block* yellow = BlockNamed("yellow");
  Move("s1", "free");
  ASSERT_TRUE(RunUntil([&] { return yellow->Paused(); }, 5));
  const double pausedAt = eng::Time::time();
  ASSERT_TRUE(RunUntil([&] { return failed.count == 1; }, 2));
  EXPECT_NEAR(failed.time - pausedAt, 1.0, 0.05);
  EXPECT_TRUE(yellow->Moving());
  EXPECT_TRUE(yellow->Paused());
  EXPECT_EQ(machine->GameEndData()->GameEndType, GameEndType::FailedOutOfSpace);
}

}  // namespace
}  // namespace puzzle_test
