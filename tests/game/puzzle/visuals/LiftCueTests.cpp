// The ring round the lifted screw: shown at the lifted screw's head from the frame of the tap,
// following it (through a rope's pull too), and gone after every way a lift ends: driven into
// a free hole, sent back, pulled back by its rope, the level won or lost, the board taken down.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/bot/BoardSession.h"
#include "game/puzzle/board/BoardIndex.h"
#include "game/puzzle/input/InputHandler.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/visuals/LiftCue.h"
#include "tests/game/puzzle/visuals/VisualsTestSupport.h"

namespace visuals_test {
namespace {

using Board::LiftCue;
using VelkGames::Tavron::Screws::Screw;

// A red plate pinned by "s-p" in "p" (it slides up and out once "s-p" leaves); "s-q" in the
// board hole "q"; a tied pair "s-a" and "s-c" whose rope (2 long) does not reach "far"; two
// free holes, "f1" and "far".
constexpr const char* kBoard = R"({
  "id": "lift-cue",
  "duration": 120,
  "board": { "width": 6, "height": 8 },
  "holes": [ { "name": "p", "x": -1.5, "y": 2.5 }, { "name": "q", "x": -1.5, "y": -3.5 },
             { "name": "a", "x": 1.5, "y": 2.5 }, { "name": "c", "x": 2.5, "y": 2.5 },
             { "name": "f1", "x": -2.5, "y": -3.5 }, { "name": "far", "x": 2.5, "y": -3.5 } ],
  "plates": [
    { "name": "red", "colour": "#E04848", "direction": "up", "speed": 8,
      "grid": { "x": -2, "y": 3, "rows": ["##"] }, "holes": [ { "hole": "p", "x": -1.5, "y": 2.5 } ] } ],
  "screws": [ { "name": "s-p", "hole": "p" }, { "name": "s-q", "hole": "q" },
              { "name": "s-a", "hole": "a" }, { "name": "s-c", "hole": "c" } ],
  "ropes": [ { "screws": ["s-a", "s-c"], "length": 2 } ]
})";

// Every hole full: the board is stuck from the first tap and the level is lost a second on.
constexpr const char* kFullBoard = R"({
  "id": "lift-cue-full",
  "duration": 120,
  "board": { "width": 6, "height": 8 },
  "holes": [ { "name": "p", "x": -1.5, "y": 2.5 }, { "name": "q", "x": -1.5, "y": -3.5 } ],
  "plates": [
    { "name": "red", "colour": "#E04848", "direction": "up", "speed": 8,
      "grid": { "x": -2, "y": 3, "rows": ["##"] }, "holes": [ { "hole": "p", "x": -1.5, "y": 2.5 } ] } ],
  "screws": [ { "name": "s-p", "hole": "p" }, { "name": "s-q", "hole": "q" } ]
})";

class LiftCueTest : public ::testing::Test {
 protected:
  void Play(const char* text) {
    session.reset();  // its board goes first
    level = ParseBoard(text);
    session = std::make_unique<Bot::BoardSession>(game, level);
    Board::BoardDresser::Dress(*game.board(), cache);
    cue = game.board()->GetComponent<LiftCue>();
    ASSERT_NE(cue, nullptr) << "a drawn board has the cue";
  }
  Screw* ScrewNamed(const std::string& name) const {
    Screw* screw = game.board()->GetComponent<Board::BoardIndex>()->FindScrew(name);
    EXPECT_NE(screw, nullptr) << "no screw " << name;
    return screw;
  }
  void Tap(const std::string& hole) { ASSERT_EQ(session->TapHole(hole), Bot::BoardSession::TapResult::Done) << hole; }
  bool RingShown() const { return cue->ring() && cue->ring()->WillDraw() && cue->ring()->gameObject()->activeInHierarchy(); }
  eng::Vector3 RingAt() const { return cue->ring()->transform()->position(); }
  static eng::Vector3 HeadOf(const Screw& screw) { return screw.meshParent->transform().position(); }

  // Ringed at `screw`'s head, as it stands now.
  void ExpectRingAt(const Screw& screw, const std::string& when) const {
    EXPECT_TRUE(RingShown()) << when;
    EXPECT_EQ(cue->Shown(), &screw) << when;
    EXPECT_LT(glm::distance(RingAt(), HeadOf(screw)), 1e-4f) << when;
  }
  void ExpectNoRing(const std::string& when) const {
    EXPECT_FALSE(RingShown()) << when;
    EXPECT_EQ(cue->Shown(), nullptr) << when;
  }

  Bot::HeadlessGame game{1.0 / 60.0};
  Board::BoardMeshCache cache;
  VelkGames::Tavron::Levels::LevelFile level;
  std::unique_ptr<Bot::BoardSession> session;
  LiftCue* cue = nullptr;
};

TEST_F(LiftCueTest, TheLiftedScrewIsRingedFromItsTapAndTheRingFollowsItsHeadUp) {
  Play(kBoard);
  ExpectNoRing("before any tap");
  Screw* screw = ScrewNamed("s-q");
  Tap("q");
  ExpectRingAt(*screw, "in the frame of the lift");
  const eng::Vector3 seated = RingAt();
  session->RunFor(0.4);  // the lift is over
  ExpectRingAt(*screw, "with the screw up");
  EXPECT_LT(RingAt().z, seated.z - 0.1f) << "the ring rose with the head, towards the player";
  std::vector<LiftCue*> cues = game.board()->GetComponentsInChildren<LiftCue>(true);
  EXPECT_EQ(cues.size(), 1u) << "one ring per board";
}

TEST_F(LiftCueTest, TheRingGoesInTheFrameTheLiftEnds) {
  struct Case {
    const char* how;
    const char* lift;  // the hole whose screw is lifted
    const char* tap;   // the tap that ends the lift; empty: a tap beside every hole
  };
  const Case cases[] = {
      {"driven into a free hole", "q", "f1"},
      {"sent back by a tap on its own hole", "q", "q"},
      {"sent back by a tap on another screw", "q", "a"},
      {"sent back by a tap beside every hole", "q", ""},
  };
  for (const Case& c : cases) {
    Play(kBoard);
    Tap(c.lift);
    session->RunFor(0.4);
    ASSERT_NE(cue->Shown(), nullptr) << c.how;
    if (*c.tap) Tap(c.tap);
    else game.TapScreen({2, 2});  // the screen's corner, far off the board
    ExpectNoRing(c.how);
    session->RunFor(0.5);  // the screw is down
    ExpectNoRing(std::string(c.how) + ", the screw down");
  }
}

TEST_F(LiftCueTest, TheRingFollowsARopesPullAndGoesWhenTheScrewIsBackDown) {
  Play(kBoard);
  Screw* tied = ScrewNamed("s-a");
  Tap("a");
  session->RunFor(0.4);
  const eng::Vector3 up = RingAt();
  Tap("far");  // beyond the rope's reach
  ExpectRingAt(*tied, "as the rope takes hold");
  EXPECT_EQ(game.inputHandler()->ActiveScrew(), nullptr) << "the board input let go of the screw";
  float farthest = 0;
  for (int frame = 0; frame < 18; ++frame) {  // the pull lasts 0.3 s
    game.Frame();
    ExpectRingAt(*tied, "while the rope pulls it back");
    farthest = std::max(farthest, glm::distance(RingAt(), up));
  }
  EXPECT_GT(farthest, 0.3f) << "the ring went out with the head towards the hole it was sent to";
  session->RunFor(0.3);  // the spring back is over
  ExpectNoRing("with the screw back in its hole");

  // Another screw lifted while one is still being pulled back takes the ring along.
  Tap("a");
  session->RunFor(0.4);
  Tap("far");
  Tap("q");
  ExpectRingAt(*ScrewNamed("s-q"), "the next screw lifted during the pull");
  session->RunFor(0.6);
  ExpectRingAt(*ScrewNamed("s-q"), "after the first one's spring back");
}

TEST_F(LiftCueTest, TheRingGoesWhenTheLevelEndsAndWithItsBoard) {
  struct Case {
    const char* how;
    const char* board;
    std::vector<const char*> taps;  // the last one lifts the screw left up at the end
    Bot::Outcome outcome;
  };
  const Case cases[] = {
      {"won with a screw up", kBoard, {"p", "f1", "q"}, Bot::Outcome::Won},
      {"lost for lack of space with a screw up", kFullBoard, {"q"}, Bot::Outcome::FailedOutOfSpace},
  };
  for (const Case& c : cases) {
    Play(c.board);
    for (const char* tap : c.taps) Tap(tap);
    ASSERT_NE(cue->Shown(), nullptr) << c.how;
    session->RunFor(3);
    ASSERT_EQ(session->outcome(), c.outcome) << c.how;
    ExpectNoRing(c.how);
    session->RunFor(0.5);
    ExpectNoRing(std::string(c.how) + ", a while on");

    eng::Ref<eng::MeshRenderer> ring(cue->ring());
    game.Unload();
    EXPECT_FALSE(ring) << c.how << ": the ring went with its board";
    session.reset();
  }
}

}  // namespace
}  // namespace visuals_test
