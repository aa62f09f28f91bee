// Board input: what one tap does, by what is lifted and where the tap lands, played through
// the real input path; and the rope holding a tied screw back at exactly its length.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <variant>

#include "tests/game/puzzle/PuzzleTestSupport.h"

namespace puzzle_test {
namespace {

// Three screws in a row at the top, sa tied to sc by a rope of 4; "near" lies 3 from sc's
// hole, "empty" 6.4 from it. The cover plate lies across the board hole "under"; the open
// plate is pinned by "so" in o1 and has an empty hole, o2.
nlohmann::json TapBoard() {
  return nlohmann::json::parse(R"({
    "id": "taps",
    "board": { "width": 8, "height": 10 },
    "holes": [
      { "name": "a", "x": -2.5, "y": 3.5 }, { "name": "b", "x": 0, "y": 3.5 }, { "name": "c", "x": 2.5, "y": 3.5 },
      { "name": "empty", "x": -2.5, "y": -0.5 }, { "name": "near", "x": 2.5, "y": 0.5 },
      { "name": "pin", "x": -2.5, "y": -3.5 }, { "name": "under", "x": -1.5, "y": -3.5 },
      { "name": "o1", "x": 1.5, "y": -3.5 }, { "name": "o2", "x": 2.5, "y": -3.5 }
    ],
    "plates": [
      { "name": "cover", "colour": "#3C78D8", "direction": "down",
        "grid": { "x": -3, "y": -3, "rows": ["##"] }, "holes": [ { "hole": "pin", "x": -2.5, "y": -3.5 } ] },
      { "name": "open", "colour": "#40A860", "direction": "down", "grid": { "x": 1, "y": -3, "rows": ["##"] },
        "holes": [ { "hole": "o1", "x": 1.5, "y": -3.5 }, { "hole": "o2", "x": 2.5, "y": -3.5 } ] }
    ],
    "screws": [ { "name": "sa", "hole": "a" }, { "name": "sb", "hole": "b" }, { "name": "sc", "hole": "c" },
                { "name": "sp", "hole": "pin" }, { "name": "so", "hole": "o1" } ],
    "ropes": [ { "screws": ["sa", "sc"], "length": 4 } ]
  })");
}

const eng::Vector3 kNoHole{3.5f, -1.5f, 0};
const eng::Vector3 kBesideB{0.35f, 3.5f, 0};  // 0.35 from b: past its collider, within the tap's reach

struct TapCase {
  const char* name;
  const char* lifted;                           // the hole tapped first, or none
  std::variant<const char*, eng::Vector3> tap;  // a hole by name, or a point of the board
  const char* liftedAfter;                      // the screw left lifted, or none
  int ups, returns, sets;
  const char* screw;  // the screw to look at afterwards...
  const char* hole;   // ...and the hole it sits in then
};

void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }

const TapCase kTapCases[] = {
    {"IdleOnAScrewLiftsIt", nullptr, "b", "sb", 1, 0, 0, "sb", "b"},
    {"IdleBesideAHoleCountsAsThatHole", nullptr, kBesideB, "sb", 1, 0, 0, "sb", "b"},
    {"IdleOnAnEmptyHoleDoesNothing", nullptr, "empty", nullptr, 0, 0, 0, "sb", "b"},
    {"IdleOnNoHoleDoesNothing", nullptr, kNoHole, nullptr, 0, 0, 0, "sb", "b"},
    {"LiftedOnItsOwnHoleGoesBack", "b", "b", nullptr, 1, 1, 0, "sb", "b"},
    {"LiftedOnAnotherScrewGoesBackAndLiftsNothing", "b", "a", nullptr, 1, 1, 0, "sa", "a"},
    {"LiftedOnACoveredHoleGoesBack", "b", "under", nullptr, 1, 1, 0, "sb", "b"},
    {"TiedOnAHoleBeyondTheRopeIsHeldBack", "a", "empty", nullptr, 1, 1, 0, "sa", "a"},
    {"TiedOnAHoleWithinTheRopeMoves", "a", "near", nullptr, 1, 0, 1, "sa", "near"},
    {"LiftedOnAnAvailableHoleMoves", "b", "empty", nullptr, 1, 0, 1, "sb", "empty"},
    {"LiftedOnAPinnedPlatesEmptyHoleMoves", "b", "o2", nullptr, 1, 0, 1, "sb", "o2"},
    {"LiftedOnNoHoleGoesBack", "b", kNoHole, nullptr, 1, 1, 0, "sb", "b"},
};

class TapCaseTest : public BoardTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapCaseTest, OneTap) {
  const TapCase& c = GetParam();
  Load(TapBoard().dump());
  if (c.lifted) {
    Tap(c.lifted);
    RunSeconds(0.4);
  }
  if (const auto* hole = std::get_if<const char*>(&c.tap))
    Tap(*hole);
  else
    TapWorld(std::get<eng::Vector3>(c.tap));
  RunSeconds(0.7);  // a rope-back takes half a second

  Screw* expectedLifted = c.liftedAfter ? ScrewNamed(c.liftedAfter) : nullptr;
  EXPECT_EQ(input->ActiveScrew(), expectedLifted);
  EXPECT_EQ(ups.count(), c.ups);
  EXPECT_EQ(returns.count(), c.returns);
  EXPECT_EQ(sets.count(), c.sets);
  EXPECT_EQ(HoleOf(c.screw), c.hole);
  if (c.sets == 0) {  // nothing moved: every screw is where it started
    EXPECT_EQ(HoleOf("sa"), "a");
    EXPECT_EQ(HoleOf("sb"), "b");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCase, TapCaseTest, ::testing::ValuesIn(kTapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, TapScrewAThenScrewBLowersAAndATapMoreLiftsB) {
  Load(TapBoard().dump());
  Tap("a");
  Tap("b");
  EXPECT_EQ(input->ActiveScrew(), nullptr);
  EXPECT_EQ(returns.count(), 1);
  EXPECT_EQ(returns.last()->screw(), ScrewNamed("sa"));
  Tap("b");
  EXPECT_EQ(input->ActiveScrew(), ScrewNamed("sb"));
  EXPECT_EQ(ups.count(), 2);
}

TEST_F(BoardTest, TheRopeHoldsATiedScrewBackAtExactlyItsLength) {
  nlohmann::json board = TapBoard();
  board["ropes"][0]["length"] = 3;  // "near" lies exactly 3 from c
  Load(board.dump());
  Screw* sa = ScrewNamed("sa");
  eng::Transform& body = sa->meshParent->transform();
  Tap("a");
  RunSeconds(0.4);
  const eng::Vector3 rest = body.position();
  Tap("near");
  EXPECT_EQ(input->ActiveScrew(), nullptr);
  EXPECT_EQ(returns.count(), 0);  // not until the spring-back ends

  // At full strain the body reaches the rope's end towards the target, and both lines flash red.
  const eng::Vector3 reach = SlotNamed("c")->transform()->position() + eng::Vector3(0, -3, 0);
  float closest = 1e9f, leastGreen = 1, partnerLeastGreen = 1, farthestInDepth = 0;
  for (int frame = 0; frame < 20; ++frame) {
    engine.Frame();
    const eng::Vector3 at = body.position();
    // The lifted body keeps its depth, in front of the plates, all the way out and back.
    farthestInDepth = std::max(farthestInDepth, std::abs(at.z - rest.z));
    closest = std::min(closest, glm::length(eng::Vector2(at.x - reach.x, at.y - reach.y)));
    leastGreen = std::min(leastGreen, sa->ropeLineRenderer->startColor().g);
    partnerLeastGreen = std::min(partnerLeastGreen, ScrewNamed("sc")->ropeLineRenderer->startColor().g);
  }
  EXPECT_LT(closest, 0.05f);
  EXPECT_LT(farthestInDepth, 1e-4f);
  EXPECT_LT(leastGreen, 0.1f);
  EXPECT_LT(partnerLeastGreen, 0.1f);
  EXPECT_EQ(returns.count(), 0);

  RunSeconds(0.3);
  EXPECT_EQ(returns.count(), 1);
  EXPECT_EQ(returns.last()->screw(), sa);
  EXPECT_EQ(sets.count(), 0);
  EXPECT_EQ(HoleOf("sa"), "a");
  EXPECT_EQ(sa->ropeLineRenderer->startColor(), eng::Color::White());
  EXPECT_NEAR(body.position().x, rest.x, 1e-4);  // sprung back, and now lowering
  RunSeconds(0.4);
  EXPECT_FLOAT_EQ(body.localPosition().z, 0);
  const eng::Vector3 hole = SlotNamed("a")->transform()->position();
  EXPECT_NEAR(body.position().x, hole.x, 1e-4);
  EXPECT_NEAR(body.position().y, hole.y, 1e-4);
}

TEST_F(BoardTest, EitherScrewOfATiedPairIsLimitedByThePartnersCurrentHole) {
  Load(TapBoard().dump());
  Move("sc", "near");  // 5.8 from a, where sa sits: held back
  EXPECT_EQ(HoleOf("sc"), "c");
  Move("sa", "near");  // 3 from c: moves
  EXPECT_EQ(HoleOf("sa"), "near");
  Move("sc", "a");  // sa's old hole, but 5.8 from where sa sits now: held back
  EXPECT_EQ(HoleOf("sc"), "c");
  RunSeconds(0.2);  // the second spring-back ends
  EXPECT_EQ(sets.count(), 1);
  EXPECT_EQ(returns.count(), 2);
}

}  // namespace
}  // namespace puzzle_test
