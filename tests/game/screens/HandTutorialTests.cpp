// The hand tutorials as the game sets them up: spawned from the pool into the static main
// canvas's safe area, looping while visible, dismissed by the first touch on the board and
// put back into the pool, never more than one instance per template in play.
#include <gmock/gmock.h>

#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRaycaster.h"
#include "game/feedback/CameraSystem.h"
#include "game/flow/scenes/SceneEvents.h"
#include "game/framework/events/EventManager.h"
#include "game/input/InputSystem.h"
#include "game/ui/screens/setup/GameScreens.h"
#include "game/ui/screens/templates/TutorialTemplates.h"
#include "game/ui/screens/tutorial/TutorialSystem.h"
#include "game/ui/screens/windows/StaticMainCanvas.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace screens_test {
namespace {

using namespace VelkGames::Systems::Tutorial;
using VelkGames::Systems::EventSystem::EventManager;
using VelkGames::Systems::Windows::MainUIWindows::StaticMainCanvas;

// A tutorial goes round a cycle here: ForceGet hands out a pooled or visible instance, Appear
// fades it in, a touch dismisses it and the pool takes it back. The fixture builds cameras, input,
// the tutorial system and the interface, then clears the loading screen so that touches can reach
// the board. Tests follow the cycle through IsVisible, the pool's spawned and despawned counts and
// the number of completed appearances. Most touches go through the input backend, while some tests
// send PointerDownEvent themselves to exercise the listeners alone.
class HandTutorialTest : public ScreensTest {
 protected:
  void SetUp() override {
    Boot([this] {
      AddCameras();
      eng::GameObject::Create("InputSystem")->AddComponent<VelkGames::Systems::Input::InputSystem>();
      // The templates are handed over in the same step that adds the system, before the interface
      // is built and before a test can ask for a tutorial.
      eng::GameObject::Create("TutorialSystem")->AddComponent<TutorialSystem>()->handTutorialPrefabs = templates;
      VelkGames::UI::BuildGameScreens(*eng::GameObject::Create("Interface"));
    });
    tutorials = Velk::FindRegistered<TutorialSystem>();
    ASSERT_NE(tutorials, nullptr);
    engine.Frame();
    // The start-up loading screen goes once the game scene is in.
    VelkGames::Systems::Scenes::Events::GameSceneLoadedEvent::Create(nullptr)->Send();
    // This outlasts the loading screen's 0.4 s exit. Without it TouchBoard would find the
    // interface over the board and stop.
    RunSeconds(0.5);
    EventManager::RegisterHandler<TutorialAppearingCompletedEvent>(this, &HandTutorialTest::OnAppeared);
  }
  void TearDown() override {
    // Handlers are registered with the static EventManager under this fixture's address, so the
    // registration has to end before the fixture is destroyed.
    EventManager::UnregisterHandler<TutorialAppearingCompletedEvent>(this, &HandTutorialTest::OnAppeared);
  }

  // Gets the tutorial, starts its appearance and runs the engine until it is visible, so a touch
  // sent afterwards can dismiss it. It uses EXPECT with an explicit null return because ASSERT
  // works only in functions returning void. Callers have to check for null themselves.
  template <class T>
  T* ShowAndWait() {
    T* tutorial = tutorials->ForceGet<T>();
    EXPECT_NE(tutorial, nullptr);
    if (!tutorial) return nullptr;
    tutorial->Appear();
    EXPECT_TRUE(engine.RunUntil([&] { return tutorial->IsVisible(); }, 30));
    return tutorial;
  }

  // A finger on the board (the middle of the screen, where no interface catches it).
  void TouchBoard() {
    const eng::Vector2 middle{SCREEN_WIDTH / 2.0f, SCREEN_HEIGHT / 2.0f};
    ASSERT_FALSE(eng::UIRaycaster::IsPointerOverUI(middle)) << "the interface covers the board";
    backend.Inject({eng::InputEvent::Kind::Down, 0, middle, true});
    // The press and the lift get a frame each, so the game handles the press before the lift
    // arrives.
    engine.Frame();
    backend.Inject({eng::InputEvent::Kind::Up, 0, middle, true});
    engine.Frame();
  }

  void OnAppeared(const TutorialAppearingCompletedEvent& /*e*/) { ++appearances; }

  // Asks the pool and not the object's active flag, so it becomes true only when the instance has
  // really been handed back.
  static bool BackInPool(BaseHandTutorial* tutorial) { return !eng::ObjectPool::IsSpawned(tutorial->gameObject()); }

  // The pool's counts are looked up by the address of a template, so this returns a reference into
  // the system's own list; an equal copy would have another address. The tests use index 0 for
  // tap, 1 for swipe and 3 for info.
  const VelkGames::Systems::Windows::WindowTemplate& TemplateOf(int index) const { return tutorials->HandTutorialPrefabs()[index]; }

  std::vector<VelkGames::Systems::Windows::WindowTemplate> templates = VelkGames::UI::Templates::TutorialTemplates();
  TutorialSystem* tutorials = nullptr;
  int appearances = 0;
};

TEST_F(HandTutorialTest, ATutorialIsSpawnedIntoTheSafeAreaAndFadesInBeforeItLoops) {
  LoadLevel();
  auto* swipe = tutorials->ForceGet<SwipeHandTutorial>();
  ASSERT_NE(swipe, nullptr);
  auto* safeArea = Window<StaticMainCanvas>()->SafeAreaRectTransform();
  ASSERT_NE(safeArea, nullptr);
  EXPECT_EQ(swipe->transform()->parent(), safeArea->transform());
  // Spawning alone shows nothing: the group stays fully transparent until Appear is called.
  EXPECT_EQ(swipe->Group()->alpha(), 0);
  swipe->Appear();
  ASSERT_TRUE(engine.RunUntil([&] { return swipe->IsVisible(); }, 30));
  EXPECT_EQ(appearances, 1);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(swipe->Group()->alpha(), 1);
  EXPECT_GT(swipe->handImage->alpha(), 0) << "the first loop has faded the hand in";
  // A visible tutorial is the one handed out again.
  EXPECT_EQ(tutorials->ForceGet<SwipeHandTutorial>(), swipe);
}

TEST_F(HandTutorialTest, TheFirstTouchOnTheBoardDismissesTheTutorialAndPutsItBackInThePool) {
  LoadLevel();
  auto* swipe = ShowAndWait<SwipeHandTutorial>();
  ASSERT_NE(swipe, nullptr);
  // The tutorial is now well into its looping animation, which gives the later check that no tween
  // is left on the hand something to prove.
  RunSeconds(1);
  TouchBoard();
  EXPECT_TRUE(states->IsGamePlaying()) << "the touch also reached the game and started the level";
  ASSERT_TRUE(engine.RunUntil([&] { return BackInPool(swipe); }, 60));
  EXPECT_FALSE(swipe->IsVisible());
  EXPECT_FALSE(swipe->gameObject()->activeSelf());
  EXPECT_EQ(swipe->Group()->alpha(), 0);
  EXPECT_FALSE(eng::Tweens::IsTweening(swipe->handRectTransform.get())) << "its loop stopped";

  // The next one comes from the pool, not from a new copy of the template.
  auto* again = tutorials->ForceGet<SwipeHandTutorial>();
  EXPECT_EQ(again, swipe);
  EXPECT_FALSE(again->IsVisible());
  // One spawned and none waiting means that the single instance was reused. A fresh copy would
  // have left the returned one in the pool and made the second count 1.
  EXPECT_EQ(eng::ObjectPool::SpawnedCount(&TemplateOf(1)), 1);
  EXPECT_EQ(eng::ObjectPool::DespawnedCount(&TemplateOf(1)), 0);
}

TEST_F(HandTutorialTest, ATouchWhileTheTutorialIsStillAppearingDoesNotDismissIt) {
  LoadLevel();
  auto* tap = tutorials->ForceGet<TapHandTutorial>();
  ASSERT_NE(tap, nullptr);
  tap->Appear();
  ASSERT_FALSE(tap->IsVisible());
  TouchBoard();  // during the appearance's first frames
  ASSERT_TRUE(engine.RunUntil([&] { return tap->IsVisible(); }, 30));
  // The extra second would reveal a touch that had been remembered and acted on only after the
  // appearance finished.
  RunSeconds(1);
  EXPECT_TRUE(tap->IsVisible());
  EXPECT_TRUE(eng::ObjectPool::IsSpawned(tap->gameObject()));
}

TEST_F(HandTutorialTest, AfterALevelIsUnloadedTouchesAreNotHeardUntilTheNextLevelLoads) {
  LoadLevel();
  auto* tap = ShowAndWait<TapHandTutorial>();
  ASSERT_NE(tap, nullptr);
  VelkGames::Systems::Levels::Events::LevelUnloadedEvent::Create()->Send();
  const eng::Finger finger;
  // Sent straight to the event's listeners, without input or raycasts, so the tutorial staying up
  // can only mean that it did not react to the event.
  VelkGames::Systems::Input::Events::PointerDownEvent::Create(finger)->Send();
  engine.Frame();
  EXPECT_TRUE(tap->IsVisible()) << "between levels the tutorial does not listen";
  // Loading a level makes the same, still visible tutorial listen again; it is not shown anew.
  LoadLevel();
  RunSeconds(0.2);
  TouchBoard();
  EXPECT_TRUE(engine.RunUntil([&] { return BackInPool(tap); }, 60)) << "the next level's first touch dismisses it";
}

TEST_F(HandTutorialTest, HideWithNoVisibleTutorialSpawnsOneAndSendsItStraightBack) {
  tutorials->Hide<InfoTutorial>();
  const auto& infoTemplate = TemplateOf(3);
  // Checked before any frame has run: Hide has already spawned the instance, and its return to the
  // pool takes further frames.
  EXPECT_EQ(eng::ObjectPool::SpawnedCount(&infoTemplate), 1);
  EXPECT_TRUE(engine.RunUntil([&] { return eng::ObjectPool::SpawnedCount(&infoTemplate) == 0; }, 60));
  EXPECT_EQ(eng::ObjectPool::DespawnedCount(&infoTemplate), 1);
}

TEST_F(HandTutorialTest, WithoutATemplateTheErrorIsLoggedAndTheLastKnownTutorialIsReturned) {
  tutorials->handTutorialPrefabs.clear();
  // No swipe tutorial has been requested before in this test, so the last known one is null.
  EXPECT_EQ(tutorials->ForceGet<SwipeHandTutorial>(), nullptr);
  EXPECT_TRUE(log.Has(eng::LogType::Error, TutorialSystem::MISSING_TEMPLATE_MESSAGE));
}

TEST_F(HandTutorialTest, TheTapHandPointsAtABoardPoint) {
  auto* tap = tutorials->ForceGet<TapHandTutorial>();
  ASSERT_NE(tap, nullptr);
  const eng::Vector3 boardPoint{1.5f, -2.5f, 0};
  tap->PointAtWorld(boardPoint);
  auto* cameras = Velk::GetSystem<VelkGames::Systems::Cameras::CameraSystem>();
  const eng::Vector2 expected(cameras->MainCamera()->WorldToScreenPoint(boardPoint));
  eng::Vector2 shown{0};
  // The two positions are compared on the screen, in pixels: the board point goes through the main
  // camera, and the hand's point through the canvas it sits on. Their world coordinates need not
  // match.
  ASSERT_TRUE(eng::Canvas::Of(*tap->pointRectTransform->gameObject())->WorldToScreen(tap->PointedAt(), shown));
  EXPECT_NEAR(shown.x, expected.x, 1);
  EXPECT_NEAR(shown.y, expected.y, 1);
  // A hand left in the middle would pass the comparison if the board point were there too, so the
  // point must lie clearly to one side.
  EXPECT_GT(std::abs(expected.x - SCREEN_WIDTH / 2.0f), 50) << "the point is away from the middle";
}

// One loop of each kind, from the hand's picture starting to fade in to its having faded
// out, against the lengths the loops are tuned to (the tap's later loops rest first).
TEST_F(HandTutorialTest, LoopsLastWhatTheyAreTunedTo) {
  LoadLevel();
  struct Case {
    const char* name;
    std::function<BaseHandTutorial*()> show;
    double firstLoop;
    double laterLoop;
  };
  const std::vector<Case> cases = {
      {"tap", [&] { return ShowAndWait<TapHandTutorial>(); }, 2.4, 2.9},
      {"swipe", [&] { return ShowAndWait<SwipeHandTutorial>(); }, 2.5, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BaseHandTutorial* tutorial = c.show();
    ASSERT_NE(tutorial, nullptr);
    eng::Image* hand = tutorial->handImage.get();
    int firstStart = -1;
    std::vector<int> ends;
    float last = hand->alpha();
    // At 60 frames a second this is 9 s, which leaves room for the tap's first two loops of 2.4 +
    // 2.9 = 5.3 s.
    for (int frame = 0; frame < 60 * 9; ++frame) {
      engine.Frame();
      // Loop edges are found by comparing the hand's alpha with the previous frame's: leaving
      // exactly 0 starts the measurement, and reaching 0 again ends a loop.
      if (firstStart < 0 && last == 0 && hand->alpha() > 0) firstStart = frame;
      if (firstStart >= 0 && last > 0 && hand->alpha() == 0) ends.push_back(frame);
      last = hand->alpha();
    }
    ASSERT_GE(ends.size(), 2u);
    EXPECT_NEAR((ends[0] - firstStart) / 60.0, c.firstLoop, 0.05);
    // Later loops are measured from end to end, so a rest counts. If the tap starts at frame 0, it
    // ends at frames 144 and 318: 144 / 60 = 2.4 s, then 174 / 60 = 2.9 s, of which 0.5 s is rest.
    EXPECT_NEAR((ends[1] - ends[0]) / 60.0, c.laterLoop, 0.05);
    TouchBoard();
    ASSERT_TRUE(engine.RunUntil([&] { return BackInPool(tutorial); }, 60));
  }
}

TEST_F(HandTutorialTest, AThousandShowsUseOneInstancePerTemplate) {
  LoadLevel();
  for (int show = 0; show < 1000; ++show) {
    auto* tap = tutorials->ForceGet<TapHandTutorial>();
    ASSERT_NE(tap, nullptr);
    tap->Appear();
    // The wait is required in each round, because a touch during the appearance is ignored and the
    // tutorial would then never return to the pool.
    ASSERT_TRUE(engine.RunUntil([&] { return tap->IsVisible(); }, 30)) << "show " << show;
    const eng::Finger finger;
    VelkGames::Systems::Input::Events::PointerDownEvent::Create(finger)->Send();
    ASSERT_TRUE(engine.RunUntil([&] { return BackInPool(tap); }, 60)) << "show " << show;
  }
  const auto& tapTemplate = TemplateOf(0);
  // Spawned and waiting instances together are all that the pool holds for this template, so a sum
  // of 1 rules out a leaked copy in any of the rounds.
  EXPECT_EQ(eng::ObjectPool::SpawnedCount(&tapTemplate) + eng::ObjectPool::DespawnedCount(&tapTemplate), 1);
  EXPECT_EQ(appearances, 1000);
  EXPECT_EQ(tutorials->HandTutorials().size(), 1u);
}

}  // namespace
}  // namespace screens_test
