// Taking screw moves back on the real board: the screw returns to the hole it came from,
// the last move first; what a move set going (a plate released or gone, broken ice) stays;
// an undo waits for the plates to stop and never puts a screw under a plate.
#include <random>

#include "game/puzzle/elements/Ice.h"
#include "game/puzzle/elements/Rope.h"
#include "game/puzzle/rules/RuleBoard.h"
#include "game/puzzle/rules/RuleSearch.h"
#include "game/puzzle/undo/MoveHistory.h"
#include "tests/game/puzzle/PuzzleTestSupport.h"

namespace puzzle_test {
namespace {

using VelkGames::Tavron::Undo::HistoryStep;
using VelkGames::Tavron::Undo::MoveHistory;
using VelkGames::Tavron::Undo::UndoRefusal;
namespace Rules = VelkGames::Tavron::Rules;

// The red plate (x -2..1, y 0..1) slides up to the screw "blocker" in "stop" and waits there
// across the free hole "path"; with nothing in its way it would leave at the top.
constexpr const char* kUndoBoard = R"({
  "id": "undo-sliding",
  "board": { "width": 6, "height": 10 },
  "holes": [
    { "name": "a", "x": -1.5, "y": 0.5 }, { "name": "b", "x": 0.5, "y": 0.5 },
    { "name": "stop", "x": 0.5, "y": 3.5 }, { "name": "path", "x": -1.5, "y": 2.5 },
    { "name": "f1", "x": -2, "y": -3 }, { "name": "f2", "x": 0, "y": -3 }, { "name": "f3", "x": 2, "y": -3 }
  ],
  "plates": [ {
    "name": "red", "colour": "#E04848", "direction": "up",
    "grid": { "x": -2, "y": 1, "rows": ["###"] },
    "holes": [ { "hole": "a", "x": -1.5, "y": 0.5 }, { "hole": "b", "x": 0.5, "y": 0.5 } ]
  } ],
  "screws": [ { "name": "s1", "hole": "a" }, { "name": "s2", "hole": "b" }, { "name": "blocker", "hole": "stop" } ]
})";

class UndoTest : public BoardTest {
 protected:
  void LoadBoard(const char* json) {
    Load(json);
    history = board->GetComponent<MoveHistory>();
    ASSERT_NE(history, nullptr);
  }
  bool AtRest() const {
    for (Block* block : board->GetComponentsInChildren<Block>())
      if (block->Moving() && !block->Paused()) return false;
    return true;
  }
  void Settle() { ASSERT_TRUE(RunUntil([&] { return AtRest(); }, 10)); }
  UndoRefusal Undo() {
    const UndoRefusal refusal = history->UndoLast();
    RunSeconds(0.4);
    return refusal;
  }
  MoveHistory* history = nullptr;
};

TEST_F(UndoTest, MovesComeBackLastFirstAndAPlateThatLeftStaysGone) {
  LoadBoard(kUndoBoard);
  Move("blocker", "f3");
  Move("s1", "f1");
  Move("s2", "f2");
  Block* red = BlockNamed("red");
  ASSERT_TRUE(RunUntil([&] { return outs.count() == 1; }, 10));
  ASSERT_EQ(history->MovesToUndo(), 3);
  const int placements = sets.count();

  EXPECT_EQ(Undo(), UndoRefusal::None);
  EXPECT_EQ(HoleOf("s2"), "b");  // a board hole now: the plate took its ring along
  EXPECT_EQ(SlotNamed("b")->block(), nullptr);
  EXPECT_EQ(Undo(), UndoRefusal::None);
  EXPECT_EQ(HoleOf("s1"), "a");
  EXPECT_EQ(Undo(), UndoRefusal::None);
  EXPECT_EQ(HoleOf("blocker"), "stop");
  EXPECT_EQ(Undo(), UndoRefusal::NothingToUndo);

  RunSeconds(2);
  EXPECT_FALSE(red->gameObject()->activeSelf());
  EXPECT_EQ(outs.count(), 1);
  EXPECT_EQ(sets.count(), placements);  // a screw set back is no placement
  EXPECT_EQ(returns.count(), 3);         // each screw set back is heard as a return
  for (const char* hole : {"a", "b", "stop"}) EXPECT_FALSE(SlotNamed(hole)->IsAvailable()) << hole;

  const std::vector<HistoryStep> expected = {
      {"blocker", "stop", "f3", false}, {"s1", "a", "f1", false}, {"s2", "b", "f2", false},
      {"s2", "b", "f2", true},          {"s1", "a", "f1", true},  {"blocker", "stop", "f3", true}};
  EXPECT_EQ(history->Steps(), expected);
}

TEST_F(UndoTest, WaitsForASlidingPlateAndNeverPutsAScrewUnderOne) {
  LoadBoard(kUndoBoard);
  Move("s1", "path");
  Move("s1", "f1");
  Tap("b");
  RunSeconds(0.4);
  Tap("f2");  // red is released at the end of this frame
  RunFrames(3);
  ASSERT_TRUE(BlockNamed("red")->Moving());
  EXPECT_EQ(history->CanUndo(), UndoRefusal::BoardMoving);
  EXPECT_EQ(HoleOf("s2"), "f2");

  Settle();  // red waits at the blocker, across "path"
  EXPECT_EQ(Undo(), UndoRefusal::None);
  EXPECT_EQ(HoleOf("s2"), "b");
  // Back into "path" would be under the waiting plate.
  EXPECT_EQ(Undo(), UndoRefusal::HoleCovered);
  EXPECT_EQ(HoleOf("s1"), "f1");
  EXPECT_EQ(history->MovesToUndo(), 2);

  // Once the plate has gone on, the hole is free and the move comes back.
  Move("blocker", "f3");
  ASSERT_TRUE(RunUntil([&] { return outs.count() == 1; }, 10));
  EXPECT_EQ(Undo(), UndoRefusal::None);  // the blocker's move
  EXPECT_EQ(Undo(), UndoRefusal::None);
  EXPECT_EQ(HoleOf("s1"), "path");
}

TEST_F(UndoTest, ATiedScrewComesBackWithItsRopeAndARopeBackIsNoMove) {
  LoadBoard(R"({
    "id": "undo-rope",
    "board": { "width": 8, "height": 8 },
    "holes": [ { "name": "a", "x": -2.5, "y": 2 }, { "name": "c", "x": 2.5, "y": 2 }, { "name": "pin", "x": 0, "y": -2.5 },
               { "name": "near", "x": 0, "y": 1 }, { "name": "far", "x": 3.5, "y": -1 } ],
    "plates": [ { "name": "red", "colour": "#E04848", "direction": "down", "grid": { "x": -1, "y": -2, "rows": ["##"] },
                  "holes": [ { "hole": "pin", "x": 0, "y": -2.5 } ] } ],
    "screws": [ { "name": "sa", "hole": "a" }, { "name": "sc", "hole": "c" }, { "name": "sp", "hole": "pin" } ],
    "ropes": [ { "screws": ["sa", "sc"], "length": 6 } ]
  })");
  Move("sa", "near");
  Move("sc", "far");  // within reach of "near", beyond it from "a"
  ASSERT_EQ(HoleOf("sc"), "far");
  Tap("near");
  RunSeconds(0.4);
  Tap("a");  // "a" is more than 6 from "far": the rope holds sa back
  RunSeconds(1);
  EXPECT_EQ(HoleOf("sa"), "near");
  EXPECT_EQ(history->MovesToUndo(), 2);

  EXPECT_EQ(Undo(), UndoRefusal::None);
  EXPECT_EQ(Undo(), UndoRefusal::None);
  EXPECT_EQ(HoleOf("sa"), "a");
  EXPECT_EQ(HoleOf("sc"), "c");
  RunFrames(2);
  Screw* sa = ScrewNamed("sa");
  const eng::LineRenderer& line = *sa->ropeLineRenderer;
  ASSERT_GT(line.positionCount(), 1);
  EXPECT_EQ(line.GetPosition(line.positionCount() - 1), ScrewNamed("sc")->rope->transform()->position());
}

TEST_F(UndoTest, AScrewSetBackBreaksNoIce) {
  LoadBoard(R"({
    "id": "undo-icy",
    "board": { "width": 6, "height": 8 },
    "holes": [ { "name": "pin", "x": 0, "y": 2.5 }, { "name": "h1", "x": -2, "y": -1 }, { "name": "h2", "x": 0, "y": -1 } ],
    "plates": [ { "name": "red", "colour": "#E04848", "direction": "up", "grid": { "x": -1, "y": 3, "rows": ["##"] },
                  "holes": [ { "hole": "pin", "x": 0, "y": 2.5 } ] } ],
    "screws": [ { "name": "s", "hole": "h1" }, { "name": "sp", "hole": "pin" } ],
    "ice": [ { "pieces": 3, "rect": { "x": 0, "y": -3, "width": 3, "height": 1 }, "layer": 1 } ]
  })");
  auto* sheet = index->IceSheets()[0].get();
  Move("s", "h2");
  EXPECT_EQ(sheet->CurrentIndex(), 1);
  EXPECT_EQ(Undo(), UndoRefusal::None);
  EXPECT_EQ(HoleOf("s"), "h1");
  EXPECT_EQ(sheet->CurrentIndex(), 1);  // and the broken piece stays broken
}

// Any sequence of moves and undos leaves every screw in exactly one hole, and each hole
// holding at most one screw; the board's history replays on the rule model to the same
// screws in the same holes and the same plates gone.
class UndoPropertyTest : public UndoTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  void SetUp() override {
    LoadBoard(kUndoBoard);
    auto parsed = VelkGames::Tavron::Levels::ParseLevelFile(kUndoBoard, "board.json");
    ASSERT_TRUE(parsed.ok());
    model = Rules::RuleBoard::Build(*parsed.level).board;
    ASSERT_NE(model, nullptr);
  }
  std::uint8_t HoleIndex(const std::string& name) const { return static_cast<std::uint8_t>(model->FindHole(name)); }
  void ExpectModelAgrees(int step) {
    std::vector<Rules::RuleStep> steps;
    for (const HistoryStep& made : history->Steps())
      steps.push_back({{HoleIndex(made.from), HoleIndex(made.to)}, made.undo});
    Rules::RuleState state;
    ASSERT_TRUE(Rules::Replay(*model, steps, state)) << "after step " << step;
    for (const auto& hole : model->holes()) {
      const std::uint8_t screw = state.screwIn[static_cast<size_t>(model->FindHole(hole.name))];
      const std::string expected = screw == Rules::NO_SCREW ? "" : model->screws()[screw].name;
      Screw* live = SlotNamed(hole.name)->Screw();
      EXPECT_EQ(live ? live->gameObject()->name() : "", expected) << hole.name << " after step " << step;
    }
    EXPECT_EQ(state.plate[0] == Rules::PlateState::Out, !BlockNamed("red")->gameObject()->activeSelf());
  }
  std::shared_ptr<const Rules::RuleBoard> model;
};

TEST_P(UndoPropertyTest, RandomMovesAndUndosKeepEveryScrewInExactlyOneHole) {
  std::mt19937 random(GetParam());
  const std::vector<std::string> holes = {"a", "b", "stop", "path", "f1", "f2", "f3"};
  const std::vector<std::string> screws = {"s1", "s2", "blocker"};
  int undos = 0;
  for (int step = 0; step < 24 && !machine->IsGameWon(); ++step) {
    if (random() % 3 == 0) {
      if (history->UndoLast() == UndoRefusal::None) ++undos;
    } else {
      const std::string& screw = screws[random() % screws.size()];
      const std::string& hole = holes[random() % holes.size()];
      Move(screw, hole);  // often no move at all: the board input decides
    }
    RunSeconds(0.2);
    Settle();
    std::map<const Slot*, int> seated;
    for (const std::string& name : screws) {
      Screw* screw = ScrewNamed(name);
      ASSERT_NE(screw->Slot(), nullptr) << name << " after step " << step;
      EXPECT_EQ(screw->Slot()->Screw(), screw) << name << " after step " << step;
      ++seated[screw->Slot()];
    }
    for (const auto& [slot, count] : seated) EXPECT_EQ(count, 1) << slot->gameObject()->name();
    int held = 0;
    for (const std::string& name : holes) held += SlotNamed(name)->HasScrew() ? 1 : 0;
    EXPECT_EQ(held, static_cast<int>(screws.size())) << "after step " << step;
    ExpectModelAgrees(step);
  }
  RecordProperty("undos", undos);
  RecordProperty("steps", static_cast<int>(history->Steps().size()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoPropertyTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
}  // namespace puzzle_test
