// A new player's first level shows the swipe hand until the first touch on the board; the
// touch both dismisses it and lifts the screw. Later levels show no swipe hand.
#include <gmock/gmock.h>

#include "engine/pool/ObjectPool.h"
#include "game/puzzle/input/InputHandler.h"
#include "game/ui/screens/tutorial/TutorialSystem.h"
#include "tests/game/e2e/GameSession.h"

namespace e2e_test {
namespace {

using VelkGames::Systems::Tutorial::SwipeHandTutorial;
using VelkGames::Systems::Tutorial::TutorialSystem;

class FirstLevelTutorialTest : public GameSession {
 protected:
  // Looks through the hand tutorials afresh on each call, passing over other kinds of hand and
  // hidden swipe hands; null means no swipe hand is on show.
  static SwipeHandTutorial* VisibleSwipe() {
    for (auto* tutorial : Velk::GetSystem<TutorialSystem>()->HandTutorials())
      if (auto* swipe = dynamic_cast<SwipeHandTutorial*>(tutorial); swipe && swipe->IsVisible()) return swipe;
    return nullptr;
  }
};

TEST_F(FirstLevelTutorialTest, TheSwipeHandShowsOnTheFirstLevelUntilTheFirstTouchWhichAlsoLiftsTheScrew) {
  WriteTwoTapCatalogue(12);
  Start();
  RunUntilLevelShown();
  ASSERT_TRUE(engine.RunUntil([] { return VisibleSwipe() != nullptr; }, 60)) << "no swipe hand on level 1";
  // Kept from before the tap, since VisibleSwipe() can no longer find the hand once it hides,
  // while the pool check below still needs its object.
  SwipeHandTutorial* swipe = VisibleSwipe();

  TapHole("pin");
  auto* input = eng::FindObjectOfType<VelkGames::Tavron::Inputts::InputHandler>();
  ASSERT_NE(input, nullptr);
  EXPECT_NE(input->ActiveScrew(), nullptr) << "the dismissing touch lifted the screw too";
  EXPECT_TRUE(states->IsGamePlaying());
  // Being hidden is not enough: the hand must also go back to the pool, within 60 frames, one
  // second at the backend's 1/60 step.
  EXPECT_TRUE(engine.RunUntil([&] { return !eng::ObjectPool::IsSpawned(swipe->gameObject()); }, 60));
  EXPECT_EQ(VisibleSwipe(), nullptr);
}

TEST_F(FirstLevelTutorialTest, TheSecondLevelShowsNoSwipeHand) {
  WriteTwoTapCatalogue(12);
  Start();
  RunUntilLevelShown();
  TapHole("pin");
  TapHole("free");
  ASSERT_TRUE(engine.RunUntil([&] { return states->IsGameWon(); }, 300));
  levels->ConfigureAndLoadLevel();
  // The board's name is checked too, because LevelShown() alone could still hold for the board
  // just won.
  ASSERT_TRUE(engine.RunUntil([&] { return BoardId() == "level-02" && LevelShown(); }, 300));
  // Checked on each frame, over the same 60 frames the first level's hand is given to appear, so a
  // late or brief showing fails too.
  for (int frame = 0; frame < 60; ++frame) {
    engine.Frame();
    ASSERT_EQ(VisibleSwipe(), nullptr) << "frame " << frame;
  }
}

}  // namespace
}  // namespace e2e_test
