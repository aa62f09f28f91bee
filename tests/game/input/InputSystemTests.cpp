// The touch input system: which finger reports become pointer and pan events, the first
// touch of each level, and the drag flag shared by all fingers.
#include <gmock/gmock.h>

#include "engine/input/TouchLayer.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/flow/states/GameStateEvents.h"
#include "game/flow/states/GameStateList.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/input/InputEvents.h"
#include "game/input/InputSystem.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace flow_test {
namespace {

using ::testing::ElementsAre;
using namespace VelkGames::Systems::Input::Events;
using VelkGames::Systems::GameStates::GameStateSystem;
using VelkGames::Systems::GameStates::Events::GamePlayingEvent;
using VelkGames::Systems::Input::InputSystem;
using VelkGames::Systems::Levels::Events::LevelLoadedEvent;
using VelkGames::Systems::Levels::Events::LevelUnloadedEvent;

// The panel's anchors reach half of the 1920 pixel height, so it covers y from 0 to 960: 1500
// misses it and 300 hits it.
const eng::Vector2 kBoard{540, 1500};  // above the interface panel
const eng::Vector2 kButton{540, 300};  // on the interface panel

// The recorders write their labels into one shared journal, which lets a test check order across
// event types, and each also keeps its own count.
class InputSystemTest : public FlowTest {
 protected:
  void SetUp() override {
    eng::Screen::SetSize(1080, 1920);
    // The touch layer is reached through static calls, so TearDown has to uninstall it or it would
    // outlive this test's engine.
    eng::TouchLayer::Install(engine);
    Boot([] {
      eng::GameObject::Create("GameStateSystem")->AddComponent<GameStateSystem>()->gameStates =
          VelkGames::Systems::GameStates::MakeGameStateList();
      eng::GameObject::Create("InputSystem")->AddComponent<InputSystem>();
      // The lower half of the screen is a panel of the interface.
      auto* canvas = eng::GameObject::Create("Canvas")->AddComponent<eng::Canvas>();
      auto* panel = eng::GameObject::Create("Panel", canvas->transform())->AddComponent<eng::Image>();
      eng::RectTransform& rect = eng::RectTransform::Of(*panel->gameObject());
      rect.setAnchors(eng::Vector2(0, 0), eng::Vector2(1, 0.5f));
      // With no size added, the panel is exactly its anchored area, the full width by the lower
      // half.
      rect.setSizeDelta(eng::Vector2(0));
    });
    engine.Frame();
    input = Velk::FindRegistered<InputSystem>();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use input without
    // checking it.
    ASSERT_NE(input, nullptr);
    // Drops whatever was recorded while booting, so each expected order starts from an empty list.
    Journal().clear();
  }
  void TearDown() override { eng::TouchLayer::Uninstall(); }

  // Runs one frame per event. That frame also reports the held fingers, which is why a single Down
  // on the board logs "pan" as well as "pan began".
  void Send(eng::InputEvent::Kind kind, int finger, eng::Vector2 at) {
    backend.Inject({kind, finger, at, false});
    engine.Frame();
  }
  void Down(int finger, eng::Vector2 at) { Send(eng::InputEvent::Kind::Down, finger, at); }
  void Up(int finger, eng::Vector2 at) { Send(eng::InputEvent::Kind::Up, finger, at); }
  // Down and up within one frame: a tap.
  void Tap(eng::Vector2 at) {
    backend.Inject({eng::InputEvent::Kind::Down, 0, at, false});
    backend.Inject({eng::InputEvent::Kind::Up, 0, at, false});
    engine.Frame();
  }
  void LoadLevel() { LevelLoadedEvent::Create(nullptr)->Send(); }

  InputSystem* input = nullptr;
  EventRecorder<FirstInputEvent> first{"first"};
  EventRecorder<GamePlayingEvent> playing{"playing"};
  EventRecorder<PointerDownEvent> down{"down"};
  EventRecorder<PointerUpEvent> up{"up"};
  EventRecorder<PointerTapEvent> tap{"tap"};
  EventRecorder<PanBeganEvent> began{"pan began"};
  EventRecorder<PanExecutingEvent> executing{"pan"};
  EventRecorder<PanEndedEvent> ended{"pan ended"};
};

TEST_F(InputSystemTest, TheFirstTouchOfALevelStartsTheGameBeforeItsPointerEvents) {
  LoadLevel();
  Down(0, kBoard);
  EXPECT_THAT(Journal(), ElementsAre("first", "playing", "down", "pan began", "pan"));
  // Compares addresses: the event must refer to the touch layer's own finger object, not to a copy
  // of it.
  EXPECT_EQ(&down.last()->finger, eng::TouchLayer::Get().FindFinger(0));
  EXPECT_EQ(down.last()->finger.screenPosition, kBoard);
  Up(0, kBoard);
  // Clears the labels only; the recorder counts run on, so first.count() below covers both
  // touches.
  Journal().clear();
  Down(0, kBoard);
  EXPECT_THAT(Journal(), ElementsAre("down", "pan began", "pan"));
  EXPECT_EQ(first.count(), 1);
  EXPECT_EQ(Velk::GetSystem<GameStateSystem>()->GamesStarted(), 1);
}

TEST_F(InputSystemTest, EveryTouchIsIgnoredUntilALevelIsLoadedAndAfterItIsUnloaded) {
  Tap(kBoard);
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(input->IsEnabled());
  LoadLevel();
  EXPECT_TRUE(input->IsEnabled());
  Tap(kBoard);
  EXPECT_EQ(first.count(), 1);
  LevelUnloadedEvent::Create()->Send();
  Journal().clear();
  Tap(kBoard);
  EXPECT_TRUE(Journal().empty());
  LoadLevel();  // the next level's first touch is a first touch again
  Tap(kBoard);
  EXPECT_EQ(first.count(), 2);
}

TEST_F(InputSystemTest, ATouchOnTheInterfaceStartsNothingButItsLiftStillEndsADrag) {
  LoadLevel();
  Down(1, kBoard);  // a drag on the board
  Journal().clear();
  Down(0, kButton);
  // The finger on the panel gets a "pan" too, although it began none: the drag flag does not
  // record which finger set it.
  EXPECT_THAT(Journal(), ElementsAre("pan", "pan"));  // both fingers held, the drag is on
  Journal().clear();
  Up(0, kButton);
  // The lift of the panel finger ends the drag that finger 1 started and still holds.
  EXPECT_THAT(Journal(), ElementsAre("pan", "up", "pan ended"));
  EXPECT_EQ(down.count(), 1);
}

TEST_F(InputSystemTest, ATouchOnTheInterfaceAsTheLevelsFirstTouchDoesNotStartTheGame) {
  LoadLevel();
  Tap(kButton);
  EXPECT_EQ(first.count(), 0);
  EXPECT_EQ(tap.count(), 0);
  // The lift is reported although no down was, so a listener cannot count on the two coming in
  // pairs.
  EXPECT_EQ(up.count(), 1);
  EXPECT_FALSE(Velk::GetSystem<GameStateSystem>()->IsGamePlaying());
}

TEST_F(InputSystemTest, OneFingerUpEndsTheDragForEveryFinger) {
  LoadLevel();
  Down(0, kBoard);
  Down(1, kBoard + eng::Vector2(100, 0));
  // The second finger begins a pan of its own even though the drag is already on, so two begins
  // are later matched by one end.
  EXPECT_EQ(began.count(), 2);
  // The Down frames have already logged pans, so the checks below compare against a running count.
  const int heldSoFar = executing.count();
  engine.Frame();
  EXPECT_EQ(executing.count(), heldSoFar + 2);  // a report for each finger
  Up(0, kBoard);
  EXPECT_EQ(ended.count(), 1);
  const int heldAfterUp = executing.count();
  engine.RunFrames(3);
  EXPECT_EQ(executing.count(), heldAfterUp);  // the other finger is still down, but no drag
  Up(1, kBoard + eng::Vector2(100, 0));
  // The drag was already off when this finger lifted, so its up is reported without a second end.
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(up.count(), 2);
}

TEST_F(InputSystemTest, ATapIsReportedOffTheInterfaceAndNeverCountsAsTheFirstTouch) {
  LoadLevel();
  Tap(kBoard);
  EXPECT_EQ(tap.count(), 1);
  EXPECT_EQ(first.count(), 1);  // from the finger-down, not the tap
  // Adds nothing to the tap count, because it lands on the panel.
  Tap(kButton);
  EXPECT_EQ(tap.count(), 1);
}

}  // namespace
}  // namespace flow_test
