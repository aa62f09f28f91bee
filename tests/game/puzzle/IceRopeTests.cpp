// Ice breaking one piece per placed screw and vanishing a second after its last piece; the
// rope's points, its ends and its sway.
#include <gmock/gmock.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/physics/Collider.h"
#include "game/puzzle/elements/Ice.h"
#include "game/puzzle/board/BoardDimensions.h"
#include "game/puzzle/elements/Rope.h"
#include "tests/game/puzzle/PuzzleTestSupport.h"

namespace puzzle_test {
namespace {

using VelkGames::Tavron::LevelElements::Ice;

// One screw to shuffle between three free holes, a pinned plate, and two sheets of ice.
constexpr const char* kIcyBoard = R"({
  "id": "icy",
  "board": { "width": 6, "height": 8 },
  "holes": [ { "name": "pin", "x": 0, "y": 2.5 },
             { "name": "h1", "x": -2, "y": -1 }, { "name": "h2", "x": 0, "y": -1 }, { "name": "h3", "x": 2, "y": -1 } ],
  "plates": [ { "name": "red", "colour": "#E04848", "direction": "up", "grid": { "x": -1, "y": 3, "rows": ["##"] },
                "holes": [ { "hole": "pin", "x": 0, "y": 2.5 } ] } ],
  "screws": [ { "name": "s", "hole": "h1" }, { "name": "sp", "hole": "pin" } ],
  "ice": [ { "pieces": 3, "rect": { "x": 0, "y": -3, "width": 3, "height": 1 }, "layer": 1 },
           { "pieces": 1, "rect": { "x": 0, "y": 1, "width": 1, "height": 1 } } ]
})";

// Loads the icy board anew for each test. The pointers follow the order of the level's ice list:
// `sheet` is the three-piece one, `small` the one-piece one.
class IceTest : public BoardTest {
 protected:
  void SetUp() override {
    Load(kIcyBoard);
    // Both indexings below rely on this count. A fatal failure in SetUp makes GoogleTest skip the
    // test body, so no test runs with unset sheets.
    ASSERT_EQ(index->IceSheets().size(), 2u);
    sheet = index->IceSheets()[0].get();
    small = index->IceSheets()[1].get();
  }
  // Keeps the order of the sheet's own piece list, so the expected lists below also pin which
  // piece breaks first, not just how many are gone.
  std::vector<bool> PiecesShown() const {
    std::vector<bool> shown;
    for (const auto& piece : sheet->pieces) shown.push_back(piece->activeSelf());
    return shown;
  }
  std::vector<bool> EffectsShown() const {
    std::vector<bool> shown;
    for (const auto& effect : sheet->particles) shown.push_back(effect->activeSelf());
    return shown;
  }
  Ice* sheet = nullptr;
  Ice* small = nullptr;
};

// Pieces and effects are read as opposites: after n placements the first n pieces are hidden and
// the first n effects shown, until all three have broken.
TEST_F(IceTest, EachPlacementBreaksTheNextPieceAndTheSheetGoesASecondAfterItsLast) {
  using ::testing::ElementsAre;
  EXPECT_THAT(PiecesShown(), ElementsAre(true, true, true));
  EXPECT_THAT(EffectsShown(), ElementsAre(false, false, false));

  Move("s", "h2");
  EXPECT_THAT(PiecesShown(), ElementsAre(false, true, true));
  EXPECT_THAT(EffectsShown(), ElementsAre(true, false, false));
  // Every sheet listens on its own: the one-piece sheet broke on the same placement.
  EXPECT_EQ(small->CurrentIndex(), 1);

  Move("s", "h3");
  EXPECT_THAT(PiecesShown(), ElementsAre(false, false, true));
  EXPECT_THAT(EffectsShown(), ElementsAre(true, true, false));

  // The third placement is tapped out by hand because Move would run another 0.4 seconds after its
  // second tap, and the break time has to be read in the frame of the placement itself.
  Tap("h3");
  RunSeconds(0.4);
  Tap("h1");
  const double brokeAt = eng::Time::time();
  EXPECT_THAT(PiecesShown(), ElementsAre(false, false, false));
  EXPECT_THAT(EffectsShown(), ElementsAre(true, true, true));
  EXPECT_FALSE(sheet->GetComponent<eng::Collider>()->enabled());  // at once
  EXPECT_TRUE(sheet->gameObject()->activeSelf());
  // The object must outlive its collider. The tolerance of 1/30 second allows two frames of 1/60
  // around the delay.
  ASSERT_TRUE(RunUntil([&] { return !sheet->gameObject()->activeSelf(); }, 2));
  EXPECT_NEAR(eng::Time::time() - brokeAt, Ice::VANISH_DELAY, 1.0 / 30);

  // A real placement, from h1 to h2, made after the sheet has gone: the count must stay at the
  // number of pieces and not run on to 4.
  Move("s", "h2");  // nothing left to break
  EXPECT_EQ(sheet->CurrentIndex(), 3);
  EXPECT_THAT(EffectsShown(), ElementsAre(true, true, true));
}

// Both taps hit h1, the hole the screw starts in, so it is lifted and put back without ever
// changing holes.
TEST_F(IceTest, AScrewSentBackIsNoPlacement) {
  Tap("h1");
  RunSeconds(0.4);
  Tap("h1");
  RunSeconds(0.6);
  EXPECT_EQ(sheet->CurrentIndex(), 0);
}

// A bare rope between two points, with its line.
class RopeTest : public ::testing::Test {
 protected:
  RopeTest() {
    eng::PhysicsModule::Install(engine);
    start = eng::GameObject::Create("Rope start");
    end = eng::GameObject::Create("Rope end");
    line = start->AddComponent<eng::LineRenderer>();
    rope = start->AddComponent<Rope>();
    // Set after AddComponent but before the first frame, which is when the rope starts. A rope
    // that starts without an end logs an error and draws nothing, as RopeStart checks.
    rope->endPointTransform = end;
  }
  void Place(const eng::Vector3& from, const eng::Vector3& to) {
    start->transform().setPosition(from);
    end->transform().setPosition(to);
  }

  // Declared before the engine, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  eng::HeadlessBackend backend{1.0 / 60.0};
  eng::Engine engine{backend};
  eng::GameObject* start = nullptr;
  eng::GameObject* end = nullptr;
  eng::LineRenderer* line = nullptr;
  Rope* rope = nullptr;
};

TEST_F(RopeTest, PointsFollowTheLengthAndTheEndsLieExactlyOnTheRopesEnds) {
  struct Case {
    eng::Vector3 from, to;
    int points;
  };
  // The expected count is floor(3 * length). The fourth case spans 4.2 by 3.1, about 5.22 units,
  // and 3 * 5.22 = 15.66 gives 15. One rope runs through all the cases, so its count also has to
  // shrink to 0 and grow again.
  const Case cases[] = {
      {{0, 0, 0}, {2, 0, 0}, 6},               // 3 a unit
      {{0.1f, 0.3f, -0.2f}, {0.4f, 0.3f, -0.2f}, 0},  // 0.3 long: floor(0.9)
      {{1, 1, 0}, {1, 1, 0}, 0},               // no length at all
      {{-1.3f, 2.7f, -0.1f}, {2.9f, -0.4f, -0.1f}, 15},
      {{0, -1, 0}, {0, 2, 0}, 9},  // along gravity's line: the rope's own axes still make sense
  };
  engine.Frame();  // the rope starts
  for (const Case& c : cases) {
    Place(c.from, c.to);
    engine.Frame();
    EXPECT_EQ(line->positionCount(), c.points) << glm::distance(c.from, c.to);
    EXPECT_EQ(rope->pointsInLineRenderer(), c.points);
    // With no points there are no ends to read.
    if (c.points < 2) continue;
    EXPECT_EQ(line->GetPosition(0), c.from);
    EXPECT_EQ(line->GetPosition(c.points - 1), c.to);
    // A NaN or an infinity in one coordinate makes the whole sum non-finite, so one check covers
    // all three.
    for (const eng::Vector3& p : line->GetPositions()) EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
  }
}

TEST_F(RopeTest, TheMiddleHangsWithGravityAndSways) {
  Place({-2, 0, 0}, {2, 0, 0});
  rope->swayMultiplier = 0;  // sag alone
  engine.RunFrames(2);
  const int count = line->positionCount();
  ASSERT_EQ(count, 12);
  // Gravity points down the board: the middle hangs sagAmplitude low, the ends do not.
  float lowest = 0;
  for (int i = 0; i < count; ++i) lowest = std::min(lowest, line->GetPosition(i).y);
  // Twelve points divide the rope into 11 steps, so none lies exactly at the middle. The lowest
  // are points 5 and 6, at sin(5 * PI / 11), about 0.99 of the full sag.
  EXPECT_NEAR(lowest, -rope->sagAmplitude * std::sin(eng::Mathf::PI * 5 / 11), 1e-4);

  // A rope across the board sways up and down; its sideways sway would leave the board's
  // plane and is dropped.
  rope->swayMultiplier = 1;
  std::vector<float> middleY;
  for (int frame = 0; frame < 60; ++frame) {
    engine.Frame();
    middleY.push_back(line->GetPosition(count / 2).y);
    EXPECT_FLOAT_EQ(line->GetPosition(count / 2).z, 0);
  }
  const auto [least, most] = std::minmax_element(middleY.begin(), middleY.end());
  EXPECT_GT(*most - *least, 0.2f);
  EXPECT_EQ(line->GetPosition(0), eng::Vector3(-2, 0, 0));
  EXPECT_EQ(line->GetPosition(count - 1), eng::Vector3(2, 0, 0));
}

TEST_F(RopeTest, ThePhaseWrapsToZeroJustAfterAFullTurn) {
  Place({0, 0, 0}, {1, 0, 0});
  engine.Frame();
  float previous = 0;
  double wrappedAt = -1;
  const double started = eng::Time::time();
  // 600 frames are 10 seconds, well over the 6.28 a full turn takes, so the loop normally ends at
  // the wrap. If the phase never falls, wrappedAt stays -1 and the assertion below fails.
  for (int frame = 0; frame < 600 && wrappedAt < 0; ++frame) {
    engine.Frame();
    if (rope->swayPhase() < previous) wrappedAt = eng::Time::time() - started;
    previous = rope->swayPhase();
  }
  ASSERT_GT(wrappedAt, 0);
  // The loop stopped in the frame of the wrap, so this is the phase right after it: exactly zero,
  // with no remainder of the turn carried over.
  EXPECT_EQ(rope->swayPhase(), 0);
  EXPECT_GT(wrappedAt, Rope::TWO_PI);
  EXPECT_LT(wrappedAt, Rope::TWO_PI + 2.0 / 60);
}

// Builds its own engine because the RopeTest fixture always gives its rope an end.
TEST(RopeStart, ARopeWithoutAnEndSaysSoAndNeverDraws) {
  flow_test::LogRecorder log;
  eng::Log::SetFilterLogType(eng::LogType::Log);
  eng::HeadlessBackend backend;
  eng::Engine engine(backend);
  auto* object = eng::GameObject::Create("Loose rope");
  auto* line = object->AddComponent<eng::LineRenderer>();
  object->AddComponent<Rope>();
  // The frames after the first give a rope that carried on despite the error the chance to draw.
  engine.RunFrames(5);
  EXPECT_TRUE(log.Has(eng::LogType::Error, "No Endpoint Transform assigned to Cable_Procedural component attached to Loose rope"));
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(BoardTest, ATiedPairDrawsOneRopeBetweenItsScrews) {
  Load(R"({
    "id": "tied",
    "board": { "width": 8, "height": 8 },
    "holes": [ { "name": "a", "x": -2.5, "y": 2 }, { "name": "c", "x": 2.5, "y": 2 }, { "name": "pin", "x": 0, "y": -2.5 } ],
    "plates": [ { "name": "red", "colour": "#E04848", "direction": "down", "grid": { "x": -1, "y": -2, "rows": ["##"] },
                  "holes": [ { "hole": "pin", "x": 0, "y": -2.5 } ] } ],
    "screws": [ { "name": "sa", "hole": "a" }, { "name": "sc", "hole": "c" }, { "name": "sp", "hole": "pin" } ],
    "ropes": [ { "screws": ["sa", "sc"], "length": 6 } ]
  })");
  Screw* sa = ScrewNamed("sa");
  Screw* sc = ScrewNamed("sc");
  EXPECT_EQ(sa->connectedScrew.get(), sc);
  EXPECT_EQ(sc->connectedScrew.get(), sa);
  EXPECT_EQ(sc->connectedDistance, 6);
  // Each screw has a rope object, but only one of the pair is active. The other merely serves as
  // its end point, so the cord is not drawn twice.
  EXPECT_TRUE(sa->rope->gameObject()->activeSelf());
  EXPECT_FALSE(sc->rope->gameObject()->activeSelf());
  EXPECT_EQ(sa->rope->EndPoint(), sc->rope->gameObject());

  const eng::LineRenderer& line = *sa->ropeLineRenderer;
  // 5 apart: the builder asks for enough points that the cord looks smooth.
  const int points = static_cast<int>(std::floor(VelkGames::Tavron::Board::BoardDimensions::ROPE_POINTS_PER_UNIT * 5));
  // The count comes from the 5 units between the holes, not from the tie's "length" of 6, which is
  // the distance stored on the screws.
  ASSERT_EQ(line.positionCount(), points);
  EXPECT_EQ(line.GetPosition(0), sa->rope->transform()->position());
  EXPECT_EQ(line.GetPosition(points - 1), sc->rope->transform()->position());
  EXPECT_EQ(sc->ropeLineRenderer->positionCount(), 0);
}

// A rope tied low on the board hangs and sways, but its cord never leaves the board.
TEST_F(BoardTest, ARopeLowOnTheBoardStaysOnIt) {
  Load(R"({
    "id": "low rope",
    "board": { "width": 8, "height": 8 },
    "holes": [ { "name": "a", "x": -2.5, "y": -3.5 }, { "name": "c", "x": 2.5, "y": -3.5 }, { "name": "pin", "x": 0, "y": 2.5 } ],
    "plates": [ { "name": "red", "colour": "#E04848", "direction": "up", "grid": { "x": -1, "y": 3, "rows": ["##"] },
                  "holes": [ { "hole": "pin", "x": 0, "y": 2.5 } ] } ],
    "screws": [ { "name": "sa", "hole": "a" }, { "name": "sc", "hole": "c" }, { "name": "sp", "hole": "pin" } ],
    "ropes": [ { "screws": ["sa", "sc"], "length": 6 } ]
  })");
  const eng::LineRenderer& line = *ScrewNamed("sa")->ropeLineRenderer;
  // Sag is measured down from -3.5, the height of both holes. The board is 8 high around zero, so
  // the cord has half a unit before the edge at -4.
  float lowest = 0, sag = 0;
  for (int frame = 0; frame < 400; ++frame) {  // longer than a whole sway
    engine.Frame();
    // Every point is checked in every frame, since the deepest moment can fall anywhere in the
    // sway.
    for (int i = 0; i < line.positionCount(); ++i) {
      lowest = std::min(lowest, line.GetPosition(i).y);
      sag = std::max(sag, -3.5f - line.GetPosition(i).y);
    }
  }
  EXPECT_GE(lowest, -4.0f) << "the board's lower edge";
  // Without this a cord pulled flat, or one with no points at all, would pass the edge check.
  EXPECT_GT(sag, 0.1f) << "it still hangs";
}

}  // namespace
}  // namespace puzzle_test
