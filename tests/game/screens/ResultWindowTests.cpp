// The won and failed screens: buttons that take one click, and only once they have popped in;
// the failure message that matches the ending; fades that start over at every appearance.
#include <functional>

#include "engine/ui/UIRaycaster.h"
#include "game/flow/GameEndData.h"
#include "game/ui/screens/widgets/ConfettiBurst.h"
#include "game/ui/screens/windows/GameFailedWindow.h"
#include "game/ui/screens/windows/GameWonWindow.h"
#include "game/ui/screens/windows/MainWindowEvents.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace screens_test {
namespace {

using namespace VelkGames::Systems::Windows::MainUIWindows;
using VelkGames::MatchGame::Commons::GameEndData;
using VelkGames::MatchGame::Commons::GameEndType;

// Each test begins with a level in play, so it can end the level at once through WinGame or
// FailGame. The ending brings up the matching window, whose opening sequence lasts 1.2 s, and the
// tests look at it before, during and after that time. Load counts show whether a click had an
// effect. Tests that need another ending call LoadLevel and StartGame again first, which also puts
// the previous window away.
class ResultWindowTest : public ScreensTest {
 protected:
  void SetUp() override {
    Boot();
    LoadLevel();
    states->StartGame();
  }
};

// The ending and the button are functions because the window is looked up only after the level has
// ended, when it is on the screen.
struct ResultCase {
  const char* name;
  std::function<void(GameStateSystem&)> end;
  std::function<eng::Button*()> button;
};

TEST_F(ResultWindowTest, TheButtonTakesOneClickAndOnlyAfterItHasPoppedIn) {
  const ResultCase cases[] = {
      {"won", [](GameStateSystem& s) { s.WinGame(GameEndData(GameEndType::Won)); },
       [] { return Window<GameWonWindow>()->_NextButtonImage.get(); }},
      {"failed", [](GameStateSystem& s) { s.FailGame(GameEndData(GameEndType::FailedOutOfSpace)); },
       [] { return Window<GameFailedWindow>()->_RetryButtonImage.get(); }},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadLevel();
    states->StartGame();
    // Loads add up over the fixture and the earlier case, so clicks are judged by the difference
    // from this count.
    const int loadsBefore = Loads();
    c.end(*states);
    RunSeconds(1.0);  // the button has grown big enough to be hit, but the sequence runs on
    eng::Button* button = c.button();
    ASSERT_NE(button, nullptr);
    // Proves that the tap would reach the button. Otherwise the unchanged load count could just
    // mean that the tap had missed.
    eng::Graphic* hit = eng::UIRaycaster::Raycast(ScreenCentreOf(*button->gameObject()));
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->transform()->IsChildOf(button->transform())) << "the tap lands on " << hit->gameObject()->name();
    Tap(*button->gameObject());
    EXPECT_EQ(Loads(), loadsBefore);

    RunSeconds(0.3);  // past the sequence's 1.2 s
    EXPECT_TRUE(button->interactable());
    Tap(*button->gameObject());
    EXPECT_EQ(Loads(), loadsBefore + 1);
    // The first accepted click switches the button off, so the second tap cannot request another
    // load.
    EXPECT_FALSE(button->interactable());
    Tap(*button->gameObject());
    EXPECT_EQ(Loads(), loadsBefore + 1);
  }
}

TEST_F(ResultWindowTest, RetryRaisesTheBlockerAndNextKeepsTheWindowCatchingTouches) {
  states->FailGame(GameEndData(GameEndType::FailedOutOfSpace));
  RunSeconds(1.3);
  auto* failed = Window<GameFailedWindow>();
  ASSERT_TRUE(failed->blockerObject);
  EXPECT_FALSE(failed->blockerObject->activeSelf());
  // The handler is called directly, because this test is about what it does to touches and not
  // about whether the button can be hit.
  failed->_RetryButton();
  EXPECT_TRUE(failed->blockerObject->activeSelf());

  LoadLevel();
  states->StartGame();
  states->WinGame(GameEndData(GameEndType::Won));
  RunSeconds(1.3);
  auto* won = Window<GameWonWindow>();
  // Switched off on purpose, so that the true value below can only come from _NextButton.
  won->Group()->setBlocksRaycasts(false);
  won->_NextButton();
  EXPECT_TRUE(won->Group()->blocksRaycasts());
}

TEST_F(ResultWindowTest, TheFailedScreenSaysWhyTheLevelWasLost) {
  struct Case {
    GameEndType ending;
    bool outOfSpaceShown;
    bool outOfTimeShown;
  };
  // Out of time comes twice, with out of space between, so each message has to be switched off
  // again as well as on. A window that only ever turned messages on would fail the second case.
  for (const Case c : {Case{GameEndType::FailedOutOfTime, false, true}, Case{GameEndType::FailedOutOfSpace, true, false},
                       Case{GameEndType::FailedOutOfTime, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.ending));
    LoadLevel();
    states->StartGame();
    states->FailGame(GameEndData(c.ending));
    auto* failed = eng::FindObjectOfType<GameFailedWindow>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->outOfSpace->activeSelf(), c.outOfSpaceShown);
    EXPECT_EQ(failed->outOfTime->activeSelf(), c.outOfTimeShown);
    RunSeconds(1.5);  // the screen is read; the next level load hides it
  }
}

TEST_F(ResultWindowTest, AnEndingThatIsNoFailureLeavesTheMessagesAsTheyWere) {
  states->FailGame(GameEndData(GameEndType::FailedOutOfTime));
  engine.Frame();
  auto* failed = Window<GameFailedWindow>();
  LoadLevel();
  states->StartGame();
  states->WinGame(GameEndData(GameEndType::Won));
  // The window is shown by hand while the latest ending is a win. That ending selects no message,
  // so the out-of-time text from the first failure must still be the active one.
  failed->Appear();
  engine.Frame();
  EXPECT_FALSE(failed->outOfSpace->activeSelf());
  EXPECT_TRUE(failed->outOfTime->activeSelf());
}

TEST_F(ResultWindowTest, EveryAppearanceStartsClearAndTheConfettiBurstsAfterTheBackground) {
  int preAppears = 0;
  struct Counter {
    int* count;
    void On(const GameWonWindowPreAppearEvent&) { ++*count; }
  } counter{&preAppears};
  VelkGames::Systems::EventSystem::EventManager::RegisterHandler<GameWonWindowPreAppearEvent>(&counter, &Counter::On);

  // The second round matters most: the first leaves the window opaque, the confetti used and the
  // button at full size, and all of that has to be reset.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    LoadLevel();
    RunSeconds(0.1);  // the last level's screen has gone
    states->StartGame();
    states->WinGame(GameEndData(GameEndType::Won));
    auto* won = eng::FindObjectOfType<GameWonWindow>();
    ASSERT_NE(won, nullptr);
    // No frame has run since WinGame, so these starting values must be set within that call;
    // otherwise the old picture could flash up for a frame.
    EXPECT_FLOAT_EQ(won->_bgImage->alpha(), 0);
    EXPECT_FLOAT_EQ(won->_safeAreaCanvasGroup->alpha(), 0);
    EXPECT_FALSE(won->_confettiParent->activeSelf());
    EXPECT_EQ(won->NextButtonTransform()->localScale(), eng::Vector3(0));
    EXPECT_FALSE(won->_NextButtonImage->interactable());

    RunSeconds(0.3);
    // The background stops at 0.8, so the game stays faintly visible behind it, while the contents
    // reach full opacity.
    EXPECT_NEAR(won->_bgImage->alpha(), 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(won->_safeAreaCanvasGroup->alpha(), 1);
    ASSERT_TRUE(won->_confettiParent->activeSelf());
    EXPECT_GT(won->_confettiParent->GetComponent<VelkGames::UI::Effects::ConfettiBurst>()->LivePieces(), 0);

    // With the 0.3 s above this makes 1.3 s, just past the 1.2 s sequence, so both scales must
    // have settled at exactly 1.
    RunSeconds(1.0);
    EXPECT_EQ(won->_youWonImage->transform().localScale(), eng::Vector3(1));
    EXPECT_EQ(won->NextButtonTransform()->localScale(), eng::Vector3(1));
    RunSeconds(0.5);
  }
  // One event per round shows that it is raised at every appearance and not only when the window
  // is first made.
  EXPECT_EQ(preAppears, 2);
  VelkGames::Systems::EventSystem::EventManager::UnregisterHandler<GameWonWindowPreAppearEvent>(&counter,
                                                                                               &Counter::On);
}

}  // namespace
}  // namespace screens_test
