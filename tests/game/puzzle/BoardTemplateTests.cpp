// A board's template works its board out once and makes every copy from that: a copy made
// after the first is gone (a restart, a reload) is whole, and plays like the first.
#include <gmock/gmock.h>

#include "engine/physics/MeshCollider.h"
#include "tests/game/puzzle/PuzzleTestSupport.h"

namespace puzzle_test {
namespace {

// The red plate (x -2..1, y 0..1), pinned by s1 and s2, slides up and out of the top once both
// screws have gone to the free holes below it.
constexpr const char* kTwoScrewPlate = R"({
  "id": "two-screw-plate",
  "board": { "width": 6, "height": 10 },
  "holes": [ { "name": "a", "x": -1.5, "y": 0.5 }, { "name": "b", "x": 0.5, "y": 0.5 },
             { "name": "f1", "x": -2, "y": -3 }, { "name": "f2", "x": 0, "y": -3 } ],
  "plates": [ { "name": "red", "colour": "#E04848", "direction": "up",
                "grid": { "x": -2, "y": 1, "rows": ["##."] },
                "holes": [ { "hole": "a", "x": -1.5, "y": 0.5 } ] },
              { "name": "blue", "colour": "#3C78D8", "direction": "up",
                "grid": { "x": 0, "y": 1, "rows": ["#"] },
                "holes": [ { "hole": "b", "x": 0.5, "y": 0.5 } ] } ],
  "screws": [ { "name": "s1", "hole": "a" }, { "name": "s2", "hole": "b" } ],
  "exits": [ "top" ]
})";

class BoardTemplateTest : public BoardTest {
 protected:
  // What Load does for a board from a template already made.
  void Show(const eng::Prefab& prefab) {
    board = eng::Instantiate(prefab);
    ASSERT_NE(board, nullptr);
    index = board->GetComponent<BoardIndex>();
    handler = board->GetComponent<LevelHandler>();
    camera = Velk::GetSystem<VelkGames::Systems::Cameras::CameraSystem>()->MainCamera();
    ASSERT_TRUE(VelkGames::Tavron::Board::BoardCamera::Frame(*camera, *board));
    input = eng::GameObject::Create("Board Input")->AddComponent<InputHandler>();
    VelkGames::Systems::Levels::Events::LevelLoadedEvent::Create(nullptr)->Send();
    RunFrames(2);
  }
};

TEST_F(BoardTemplateTest, ACopyMadeAfterTheFirstIsGoneIsWholeAndPlays) {
  const auto parsed = VelkGames::Tavron::Levels::ParseLevelFile(kTwoScrewPlate, "board.json");
  ASSERT_TRUE(parsed.ok());
  const eng::Prefab prefab = VelkGames::Tavron::Board::BuildBoardPrefab(*parsed.level);
  eng::DestroyImmediate(eng::Instantiate(prefab));

  Show(prefab);
  EXPECT_EQ(board->name(), "two-screw-plate");
  EXPECT_EQ(SlotNamed("a")->block(), BlockNamed("red"));
  EXPECT_EQ(SlotNamed("b")->block(), BlockNamed("blue"));
  EXPECT_EQ(SlotNamed("f1")->block(), nullptr);
  EXPECT_EQ(HoleOf("s1"), "a");
  EXPECT_EQ(HoleOf("s2"), "b");
  EXPECT_EQ(BlockNamed("red")->gameObject()->GetComponents<eng::MeshCollider>().size(), 1u);
  ASSERT_NE(board->transform().Find("Exit top"), nullptr);

  Move("s1", "f1");
  EXPECT_EQ(HoleOf("s1"), "f1");
  ASSERT_TRUE(RunUntil([&] { return outs.count() > 0; }, 10)) << "the freed plate never left";
  EXPECT_EQ(outs.last()->Block(), BlockNamed("red"));
  EXPECT_EQ(HoleOf("s2"), "b");  // the other plate stays pinned
}

}  // namespace
}  // namespace puzzle_test
