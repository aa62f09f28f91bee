// The plate geometry the board builder relies on: outlines, containment and sliding paths.

#include "game/puzzle/levelfile/BoardGeometry.h"
#include "game/puzzle/levelfile/GridOutline.h"
#include "game/puzzle/levelfile/PlateGeometry.h"
#include "game/puzzle/levelfile/Polygon2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace VelkGames::Tavron::Levels {
namespace {

LevelPlate PlateOf(PlateShape shape, BoardPoint direction = {0, 1}) {
  LevelPlate plate;
  plate.name = "p";
  plate.shape = std::move(shape);
  plate.direction = direction;
  return plate;
}

// Outlines may start at any corner; compare them as rings.
::testing::AssertionResult SameRing(const Polygon& actual, const Polygon& expected) {
  if (actual.size() == expected.size()) {
    for (std::size_t shift = 0; shift < actual.size(); ++shift) {
      bool same = true;
      for (std::size_t i = 0; i < actual.size() && same; ++i) same = actual[(i + shift) % actual.size()] == expected[i];
      if (same) return ::testing::AssertionSuccess();
    }
  }
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual);
}

TEST(LevelFileGridOutline, CellsMergeIntoOneCounterClockwiseRingOfCornersOnly) {
  // An L of three cells of size 0.5 whose top-left corner is (1, 2):
  //   #.
  //   ##
  const GridOutline traced = TraceGridOutline({{1, 2}, 0.5f, {"#.", "##"}});
  ASSERT_EQ(traced.problem, GridProblem::None);
  EXPECT_TRUE(SameRing(traced.outline, {{1, 1}, {2, 1}, {2, 1.5f}, {1.5f, 1.5f}, {1.5f, 2}, {1, 2}}));
  EXPECT_GT(SignedArea(traced.outline), 0);
  EXPECT_FLOAT_EQ(static_cast<float>(SignedArea(traced.outline)), 0.75f);
}

TEST(LevelFileGridOutline, AFullBlockIsItsFourCorners) {
  const GridOutline traced = TraceGridOutline({{-2, 1}, 1, {"####", "####"}});
  ASSERT_EQ(traced.problem, GridProblem::None);
  EXPECT_TRUE(SameRing(traced.outline, {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}));
}

TEST(LevelFileGridOutline, ShapesThatAreNotOnePieceAreRefused) {
  const std::vector<std::pair<std::vector<std::string>, GridProblem>> cases = {
      {{"...", "..."}, GridProblem::NoFilledCell},
      {{"#.#"}, GridProblem::NotJoined},
      {{"#.", ".#"}, GridProblem::NotJoined},
      {{"###", "#.#", "###"}, GridProblem::EnclosesGap},
      // The lower-right cells reach the rest only through a shared corner.
      {{"###.", "#.#.", "##.#", "..##"}, GridProblem::NotJoined},
      {{"####", "#..#", "#.##", "##.."}, GridProblem::EnclosesGap},
      // Open to the outside at the right edge: a hook, not a ring.
      {{"###", "#..", "#.#", "###"}, GridProblem::None},
  };
  for (const auto& [rows, problem] : cases) {
    EXPECT_EQ(TraceGridOutline({{0, 0}, 1, rows}).problem, problem) << ::testing::PrintToString(rows);
  }
}

TEST(LevelFileGridOutline, GapPinchedShutAtACornerIsRefused) {
  // Filled cells joined side to side all round an empty cell whose last corner is closed
  // by two cells that touch only diagonally.
  const GridOutline traced = TraceGridOutline({{0, 0}, 1, {"##.", "#.#", "###"}});
  EXPECT_EQ(traced.problem, GridProblem::EnclosesGap);
  EXPECT_TRUE(traced.outline.empty());
}

TEST(LevelFilePlateGeometry, ContainsCountsTheEdgeAndNothingOutside) {
  const LevelPlate plate = PlateOf(Polygon{{0, 0}, {2, 0}, {2, 1}, {0, 1}});
  struct Case {
    BoardPoint point;
    bool inside;
  };
  for (const Case& c : {Case{{1, 0.5f}, true}, Case{{0, 0}, true}, Case{{2, 0.5f}, true}, Case{{2.01f, 0.5f}, false},
                        Case{{-0.5f, 0.5f}, false}, Case{{1, 1.2f}, false}}) {
    EXPECT_EQ(PlateContains(plate, c.point), c.inside) << c.point.x << ", " << c.point.y;
  }
  // A concave grid plate: the empty corner of the L is not on it.
  const LevelPlate l = PlateOf(PlateGrid{{0, 2}, 1, {"#.", "##"}});
  EXPECT_TRUE(PlateContains(l, {0.5f, 1.5f}));
  EXPECT_FALSE(PlateContains(l, {1.5f, 1.5f}));
}

TEST(LevelFilePlateGeometry, ClockwisePolygonComesOutCounterClockwiseWithoutItsClosingPoint) {
  const Polygon outline = PlateOutline(PlateOf(Polygon{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}));
  EXPECT_TRUE(SameRing(outline, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

TEST(LevelFilePlateGeometry, ExtentAlongDirectionMeasuresFromTheOrigin) {
  const LevelPlate plate = PlateOf(PlateGrid{{-1, 2}, 1, {"##", "##", "##"}}, {0, 1});  // y -1..2
  const Span up = PlateExtentAlongDirection(plate);
  EXPECT_FLOAT_EQ(up.min, -1);
  EXPECT_FLOAT_EQ(up.max, 2);
  const LevelPlate right = PlateOf(PlateGrid{{-1, 2}, 1, {"##", "##", "##"}}, {1, 0});  // x -1..1
  EXPECT_FLOAT_EQ(PlateExtentAlongDirection(right).min, -1);
  EXPECT_FLOAT_EQ(PlateExtentAlongDirection(right).max, 1);
}

TEST(LevelFilePlateGeometry, SlideDistanceToClearTheBoard) {
  const BoardSize board{6, 8};  // x -3..3, y -4..4
  const float d = std::sqrt(0.5f);
  struct Case {
    const char* what;
    PlateShape shape;
    BoardPoint direction;
    float distance;
  };
  const std::vector<Case> cases = {
      // Its back edge at y = 0 must pass the top edge at y = 4.
      {"up", PlateGrid{{-1, 1}, 1, {"##"}}, {0, 1}, 4},
      {"down", PlateGrid{{-1, 1}, 1, {"##"}}, {0, -1}, 5},
      {"left", PlateGrid{{-1, 1}, 1, {"##"}}, {-1, 0}, 4},
      // A unit square at (2..3, 3..4) going up and right is clear of the corner once its
      // lower-left corner passes (3, 4): sqrt(2) along the diagonal.
      {"diagonal from the corner", Polygon{{2, 3}, {3, 3}, {3, 4}, {2, 4}}, {d, d}, std::sqrt(2.0f)},
      // Already off the board and moving away.
      {"off the board", Polygon{{4, 0}, {5, 0}, {5, 1}, {4, 1}}, {1, 0}, 0},
      // An L whose arm reaches back: the arm's far corner decides.
      {"concave", PlateGrid{{-2, 0}, 1, {"#..", "###"}}, {1, 0}, 5},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SlideDistanceToClear(PlateOf(c.shape, c.direction), board), c.distance, 1e-4) << c.what;
  }
}

TEST(LevelFilePlateGeometry, SlidingIntoExits) {
  const BoardSize board{6, 8};
  const LevelPlate up = PlateOf(PlateGrid{{-1, 1}, 1, {"##"}}, {0, 1});
  EXPECT_TRUE(SlidesIntoExit(up, {BoardSide::Top, SideExitBox(BoardSide::Top, board)}));
  EXPECT_FALSE(SlidesIntoExit(up, {BoardSide::Bottom, SideExitBox(BoardSide::Bottom, board)}));
  EXPECT_FALSE(SlidesIntoExit(up, {BoardSide::Left, SideExitBox(BoardSide::Left, board)}));

  // Running along the top edge only grazes the top exit; the right exit takes it.
  const LevelPlate alongTheTop = PlateOf(PlateGrid{{-1, 4}, 1, {"##"}}, {1, 0});
  EXPECT_FALSE(SlidesIntoExit(alongTheTop, {BoardSide::Top, SideExitBox(BoardSide::Top, board)}));
  EXPECT_TRUE(SlidesIntoExit(alongTheTop, {BoardSide::Right, SideExitBox(BoardSide::Right, board)}));
  EXPECT_FALSE(StartsInExit(alongTheTop, {BoardSide::Top, SideExitBox(BoardSide::Top, board)}));

  // A diagonal plate heading for a corner is caught by the corner's overlap of two exits.
  const float d = std::sqrt(0.5f);
  const LevelPlate diagonal = PlateOf(Polygon{{2, 3}, {3, 3}, {3, 4}, {2, 4}}, {d, d});
  EXPECT_TRUE(SlidesIntoExit(diagonal, {BoardSide::Top, SideExitBox(BoardSide::Top, board)}));
  EXPECT_TRUE(SlidesIntoExit(diagonal, {BoardSide::Right, SideExitBox(BoardSide::Right, board)}));
}

TEST(LevelFileBoardGeometry, SideExitsLieOutsideTheEdgesAndCoverTheCorners) {
  const BoardSize board{6, 8};
  EXPECT_EQ(SideExitBox(BoardSide::Top, board), (BoardBox{{0, 4.5f}, {8, 1}}));
  EXPECT_EQ(SideExitBox(BoardSide::Bottom, board), (BoardBox{{0, -4.5f}, {8, 1}}));
  EXPECT_EQ(SideExitBox(BoardSide::Left, board), (BoardBox{{-3.5f, 0}, {1, 10}}));
  EXPECT_EQ(SideExitBox(BoardSide::Right, board), (BoardBox{{3.5f, 0}, {1, 10}}));
  EXPECT_EQ(AllSideExits(board).size(), 4u);
}

TEST(LevelFileBoardGeometry, LayersStackTowardsTheCamera) {
  EXPECT_LT(LayerZ(0), 0);
  EXPECT_LT(LayerZ(1), LayerZ(0));
  EXPECT_FLOAT_EQ(LayerZ(0) - LayerZ(1), LAYER_SPACING);
}

TEST(LevelFilePolygon, OutlineChecks) {
  struct Case {
    Polygon points;
    OutlineProblem problem;
  };
  const std::vector<Case> cases = {
      {{{0, 0}, {1, 0}, {0, 1}}, OutlineProblem::None},
      {{{0, 0}, {1, 0}, {0, 1}, {0, 0}}, OutlineProblem::None},  // closed by hand
      {{{0, 0}, {1, 0}}, OutlineProblem::TooFewPoints},
      {{{0, 0}, {1, 0}, {1, 0}, {0, 1}}, OutlineProblem::RepeatedPoint},
      {{{0, 0}, {1, 1}, {2, 2}}, OutlineProblem::NoArea},
      {{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}}, OutlineProblem::FoldsBack},
      {{{0, 0}, {2, 0}, {0, 2}, {2, 2}}, OutlineProblem::CrossesItself},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckOutline(c.points).problem, c.problem) << ::testing::PrintToString(c.points);
}

}  // namespace
}  // namespace VelkGames::Tavron::Levels
