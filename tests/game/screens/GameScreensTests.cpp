// The whole interface as the game sets it up: the parts placed in the interface scene, the
// state screens made from their templates, a level's road through them with the interface
// camera, and nothing of the interface in the way of the board while a level is played.
#include "engine/core/Find.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRaycaster.h"
#include "game/feedback/CameraSystem.h"
#include "game/flow/GameEndData.h"
#include "game/flow/scenes/SceneEvents.h"
#include "game/scoring/TimePanel.h"
#include "game/ui/screens/setup/GameScreens.h"
#include "game/ui/screens/widgets/FingerCursorController.h"
#include "game/ui/screens/widgets/GameOpenLoading.h"
#include "game/ui/screens/widgets/LevelPanel.h"
#include "game/ui/screens/widgets/RestartButton.h"
#include "game/ui/screens/windows/GamePlayWindow.h"
#include "game/ui/screens/windows/GameWonWindow.h"
#include "game/ui/screens/windows/MainMenuWindow.h"
#include "game/ui/screens/windows/StaticMainCanvas.h"
#include "game/ui/screens/windows/ToastMessageWindow.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace screens_test {
namespace {

using namespace VelkGames::Systems::Windows::MainUIWindows;
using VelkGames::MatchGame::Commons::GameEndData;
using VelkGames::MatchGame::Commons::GameEndType;

// A tagged orthographic camera and the complete interface are built during Boot, and one frame is
// run before a test looks at them. The tests then drive the state machine through loading, playing
// and winning, and look up windows and widgets as they are needed. Whether the player could reach
// the board is judged by asking the raycaster about one screen point. The start-up loading screen
// covers that point at first, so the level tests call GameSceneLoaded before they load a level.
class GameScreensTest : public ScreensTest {
 protected:
  void SetUp() override {
    Boot([] {
      auto* uiCamera = eng::GameObject::Create("UI Camera")->AddComponent<eng::Camera>();
      uiCamera->gameObject()->setTag(VelkGames::Systems::Cameras::CameraSystem::UI_CAMERA_TAG);
      uiCamera->setOrthographic(true);
      uiCamera->transform()->setPosition({1000, 0, -100});
      VelkGames::UI::BuildGameScreens(*eng::GameObject::Create("Interface"));
    });
    engine.Frame();
  }
  // The level scene has loaded: the start-up loading screen fills its bar and goes.
  void GameSceneLoaded() {
    VelkGames::Systems::Scenes::Events::GameSceneLoadedEvent::Create(nullptr)->Send();
    // Half a second outlasts the 0.4 s the loading screen stays up after the event, so it no
    // longer covers anything when this returns.
    RunSeconds(0.5);
  }
  // Only one point is tested, at half the width and 45% of the height. Panels along the edges may
  // catch touches without making this false.
  bool BoardCentreIsFree() const {
    return !eng::UIRaycaster::IsPointerOverUI({SCREEN_WIDTH * 0.5f, SCREEN_HEIGHT * 0.45f});
  }
};

TEST_F(GameScreensTest, ThePermanentPartsAreInTheSceneAndDrawnByTheInterfaceCamera) {
  auto* windows = Velk::GetSystem<WindowSystem>();
  auto* staticMain = windows->Get<StaticMainCanvas>();
  ASSERT_NE(staticMain, nullptr);
  EXPECT_NE(staticMain->SafeAreaRectTransform(), nullptr);
  EXPECT_NE(windows->Get<ToastMessageWindow>(), nullptr);
  EXPECT_NE(eng::FindObjectOfType<VelkGames::UI::GameOpenLoadings::GameOpenLoading>(), nullptr);
  EXPECT_NE(eng::FindObjectOfType<VelkGames::MatchGame::UI::TimePanel>(), nullptr);
  EXPECT_NE(eng::FindObjectOfType<VelkGames::UI::Level::LevelPanel>(), nullptr);
  // The argument true makes the search include inactive objects. The cursor starts switched off,
  // as the check below shows, so a plain search would not find it.
  auto* cursor = eng::FindObjectOfType<VelkGames::UI::Stars::Cursors::FingerCursorController>(true);
  ASSERT_NE(cursor, nullptr);
  EXPECT_FALSE(cursor->gameObject()->activeSelf());
  EXPECT_NE(cursor->Cursor(), nullptr);

  eng::Camera* uiCamera = Velk::GetSystem<VelkGames::Systems::Cameras::CameraSystem>()->UICamera();
  ASSERT_NE(uiCamera, nullptr);
  // A canvas in ScreenSpaceCamera mode is drawn by its worldCamera at planeDistance, so all three
  // settings have to agree for the permanent windows to appear in the interface camera's picture.
  for (eng::Canvas* canvas : {staticMain->Canvas(), windows->Get<ToastMessageWindow>()->Canvas()}) {
    EXPECT_EQ(canvas->renderMode(), eng::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera(), uiCamera);
    EXPECT_FLOAT_EQ(canvas->planeDistance(), 100);
  }
  // The main menu was made from its template when the machine started.
  auto* menu = windows->Get<MainMenuWindow>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Canvas()->worldCamera(), uiCamera);
}

// The order of calls follows the game: loading screen gone, level loaded, play started, level won,
// next level requested. The board point must be covered at the start, free from the loaded level
// through play, and covered again once the level is won.
TEST_F(GameScreensTest, ALevelsRoadThroughTheScreens) {
  EXPECT_FALSE(BoardCentreIsFree()) << "the start-up loading screen covers the game";
  GameSceneLoaded();
  LoadLevel();
  RunSeconds(0.2);
  EXPECT_FALSE(Window<MainMenuWindow>()->gameObject()->activeSelf());
  auto* levelPanel = eng::FindObjectOfType<VelkGames::UI::Level::LevelPanel>();
  EXPECT_EQ(levelPanel->levelText->text(), "1");
  auto* clock = eng::FindObjectOfType<VelkGames::MatchGame::UI::TimePanel>();
  // The clock already shows the level's full 90 seconds before StartGame is called.
  EXPECT_EQ(clock->timeText->text(), "01:30");
  EXPECT_TRUE(BoardCentreIsFree());

  states->StartGame();
  RunSeconds(0.5);
  EXPECT_NE(Window<GamePlayWindow>(), nullptr);
  EXPECT_TRUE(BoardCentreIsFree()) << "the play screen must leave the board to the finger";

  states->WinGame(GameEndData(GameEndType::Won));
  // The won screen's button takes clicks only after its 1.2 s sequence, so a shorter wait would
  // make the tap below do nothing.
  RunSeconds(1.4);
  EXPECT_FALSE(BoardCentreIsFree()) << "the won screen keeps touches off the board";
  auto* won = Window<GameWonWindow>();
  ASSERT_NE(won, nullptr);
  Tap(*won->_NextButtonImage->gameObject());
  // The first load came from LoadLevel and the second from the Next button. Winning level 1 has
  // also moved the highest level to 2, which is why level-2 is requested.
  EXPECT_EQ(Loads(), 2);
  EXPECT_EQ(controller->loads.back()->ID(), "level-2");
  EXPECT_EQ(levels->HighestLevelNumber(), 2);
}

TEST_F(GameScreensTest, TheRestartButtonIsReachableThroughTheInterfaceCamera) {
  GameSceneLoaded();
  LoadLevel();
  RunSeconds(0.1);
  states->StartGame();
  RunSeconds(0.5);
  auto* restart = eng::FindObjectOfType<VelkGames::UI::Level::RestartButton>();
  ASSERT_NE(restart, nullptr);
  // Tap works on a screen position, so the button has to be hit where the camera-drawn canvas
  // places it. Calling its handler directly would not show that.
  Tap(*restart->gameObject());
  EXPECT_EQ(Loads(), 2);
  // The count of 2 is LoadLevel plus the restart, and the ID shows that restarting asks for the
  // same level and does not advance.
  EXPECT_EQ(controller->loads.back()->ID(), "level-1");
}

}  // namespace
}  // namespace screens_test
