// A tap that moves nothing says why at the hole, unless the player switched hints off.
#include <gmock/gmock.h>

#include "engine/pool/ObjectPool.h"
#include "game/ui/screens/feedback/FeedbackSystem.h"
#include "game/ui/screens/feedback/RefusedTapBubbles.h"
#include "game/ui/screens/tutorial/TutorialSystem.h"
#include "tests/game/e2e/GameSession.h"

namespace e2e_test {
namespace {

using VelkGames::Systems::Feedback::RefusedTapBubbles;
using VelkGames::Systems::Feedback::TextFeedback;

// The two-tap board with a second plate lying across an empty hole ("under").
inline constexpr const char* kCoveredHoleBoard = R"({
  "id": "%ID%",
  "duration": 300,
  "board": { "width": 6, "height": 8 },
  "holes": [ { "name": "pin", "x": 0.5, "y": 0.5 }, { "name": "free", "x": 0.5, "y": -2.5 },
             { "name": "bpin", "x": -0.5, "y": 2.5 }, { "name": "under", "x": -1.5, "y": 2.5 } ],
  "plates": [
    { "name": "red", "colour": "#E04848", "direction": "up", "speed": 8,
      "grid": { "x": 0, "y": 1, "rows": ["#"] },
      "holes": [ { "hole": "pin", "x": 0.5, "y": 0.5 } ] },
    { "name": "blue", "colour": "#4060E0", "direction": "up", "speed": 8,
      "grid": { "x": -2, "y": 3, "rows": ["##"] },
      "holes": [ { "hole": "bpin", "x": -0.5, "y": 2.5 } ] } ],
  "screws": [ { "name": "s1", "hole": "pin" }, { "name": "s2", "hole": "bpin" } ]
})";

// Taps holes on a board where a tap can fail for two different reasons and compares the words on
// screen after each one.
class RefusedTapBubbleTest : public GameSession {
 protected:
  // The words of the bubbles on screen.
  static std::vector<std::string> Bubbles() {
    std::vector<std::string> words;
    // Bubbles come from a pool, so finding the object is not enough. Only those spawned at this
    // moment count as being on screen.
    for (auto* bubble : eng::FindObjectsOfType<TextFeedback>())
      if (eng::ObjectPool::IsSpawned(bubble->gameObject())) words.push_back(bubble->Text);
    return words;
  }
};

TEST_F(RefusedTapBubbleTest, ATapThatMovesNothingShowsWhyAtTheHole) {
  WriteCatalogue({{Name(0), kCoveredHoleBoard}, {Name(1), kCoveredHoleBoard}, {Name(2), kCoveredHoleBoard}});
  Start();
  RunUntilLevelShown();
  TapHole("free");  // nothing lifted yet
  // The list must match exactly, so a second bubble for the same tap would fail here too.
  EXPECT_THAT(Bubbles(), ::testing::ElementsAre(RefusedTapBubbles::NO_SCREW_TEXT));
  engine.RunFrames(60);
  TapHole("pin");
  // The tap before lifted a screw, so the reason is now the hole and not an empty hand. The blue
  // plate is two cells wide from x = -2, so it covers x = -1.5, where this hole is.
  TapHole("under");  // the blue plate lies across it
  EXPECT_THAT(Bubbles(), ::testing::ElementsAre(RefusedTapBubbles::COVERED_TEXT));
  // Ten seconds of frames, after which no bubble may be left in use.
  engine.RunFrames(600);
  EXPECT_THAT(Bubbles(), ::testing::IsEmpty()) << "the bubble went back to the pool";
}

TEST_F(RefusedTapBubbleTest, WithHintsSwitchedOffTheTapsShowNothing) {
  WriteCatalogue({{Name(0), kCoveredHoleBoard}, {Name(1), kCoveredHoleBoard}, {Name(2), kCoveredHoleBoard}});
  Start();
  RunUntilLevelShown();
  // This flips the setting, so it relies on hints being on at the start and must come before the
  // first tap.
  Velk::GetSystem<VelkGames::Systems::Tutorial::TutorialSystem>()->ToggleHints();
  TapHole("free");
  TapHole("pin");
  // The same three taps as in the test above, two of which would each bring up a bubble with hints
  // on.
  TapHole("under");
  EXPECT_THAT(Bubbles(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace e2e_test
