#pragma once
// What the screen and widget tests share: a fresh engine on the headless clock with a
// 1080x1920 portrait screen, the touch layer feeding the interface's event system, the
// persistent data in a folder of its own, and a first scene with the host, the app system,
// the save store, the game-state machine and a level system whose loads are only noted.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchLayer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/app/AppSystem.h"
#include "game/feedback/CameraSystem.h"
#include "game/flow/levels/ILevelController.h"
#include "game/flow/levels/LevelData.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/flow/states/GameStateList.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/framework/TypeRegistry.h"
#include "game/framework/Velk.h"
#include "game/save/SaveSystem.h"
#include "game/ui/screens/templates/ScreenTemplates.h"
#include "game/ui/windows/WindowSystem.h"
#include "tests/game/save/SpineTestSupport.h"

namespace screens_test {

using spine_test::LogRecorder;
using spine_test::TempFolder;
using VelkGames::Systems::Velk;
using VelkGames::Systems::GameStates::GameStateSystem;
using VelkGames::Systems::Levels::LevelSystem;
using VelkGames::Systems::Windows::WindowSystem;

// A level controller that only counts what it was asked to load.
class CountingController final : public eng::Component, public VelkGames::Systems::Levels::ILevelController {
 public:
  void LoadLevel(std::shared_ptr<VelkGames::Systems::Levels::ILevel> level,
                 VelkGames::Systems::Levels::ILevelController* /*previous*/) override {
    loads.push_back(std::move(level));
  }
  eng::Routine LoadLevelAssetsAndConfiguration() override { co_return; }
  eng::Routine UnLoadLevelAssetsAndConfiguration() override { co_return; }

  std::vector<std::shared_ptr<VelkGames::Systems::Levels::ILevel>> loads;
};

// Twelve puzzle levels, each `duration` seconds long, loaded by the counting controller.
inline std::shared_ptr<VelkGames::Systems::Levels::Data::AllLevels> Catalogue(float duration) {
  VelkGames::TypeRegistry::Register<CountingController>();  // before the levels name it
  auto catalogue = std::make_shared<VelkGames::Systems::Levels::Data::AllLevels>();
  for (int i = 0; i < 12; ++i) {
    auto level = std::make_shared<VelkGames::Systems::Levels::Data::LevelData>();
    level->ID("level-" + std::to_string(i));
    level->levelDuration = duration;
    level->SetLevelControllerType(VelkGames::FullTypeName<CountingController>());
    catalogue->Levels.push_back(level);
  }
  return catalogue;
}

// The registered window of class W, or null.
template <class W>
W* Window() {
  return Velk::GetSystem<WindowSystem>()->Get<W>();
}

// The game's two cameras (the board's perspective one, the interface's orthographic one)
// and the camera system that finds them, for screens that place things over the board.
inline void AddCameras() {
  using VelkGames::Systems::Cameras::CameraSystem;
  auto* main = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
  main->gameObject()->setTag(CameraSystem::MAIN_CAMERA_TAG);
  main->transform()->setPosition({0, 0, -15});
  auto* ui = eng::GameObject::Create("UI Camera")->AddComponent<eng::Camera>();
  ui->gameObject()->setTag(CameraSystem::UI_CAMERA_TAG);
  ui->setOrthographic(true);
  ui->transform()->setPosition({1000, 0, -100});
  eng::GameObject::Create("CameraSystem")->AddComponent<CameraSystem>();
}

class ScreensTest : public ::testing::Test {
 protected:
  static constexpr int SCREEN_WIDTH = 1080;
  static constexpr int SCREEN_HEIGHT = 1920;

  ScreensTest() {
    eng::Application::SetPersistentDataPath(folder.path());
    eng::PlayerPrefs::ResetForTests();
    eng::Log::SetFilterLogType(eng::LogType::Warning);
    eng::Screen::SetSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    eng::TouchLayer::Install(engine);
  }

  // The first scene (the game-state machine opens the main menu from its template): the host, the app system, the save store (no periodic save), the
  // game-state machine, the level system with `catalogue` and its counting controller, then
  // whatever `fill` adds, all woken together in execution order.
  void Boot(std::function<void()> fill = {}) {
    engine.Scenes().AddToBuild("Scenes/Boot.scene", [fill, catalogue = catalogue](eng::Scene&) {
      using namespace VelkGames::Systems;
      eng::GameObject::Create("Velk")->AddComponent<Velk>();
      eng::GameObject::Create("AppSystem")->AddComponent<App::AppSystem>(
          App::AppSettings(App::AppQuality::High, Save::SaveFormat::JSON, eng::LogType::Warning));
      eng::GameObject::Create("SaveSystem")->AddComponent<Save::SaveSystem>(false);
      eng::GameObject::Create("GameStateSystem")->AddComponent<GameStateSystem>()->gameStates =
          GameStates::MakeGameStateList();
      auto* levelObject = eng::GameObject::Create("LevelSystem");
      levelObject->AddComponent<LevelSystem>()->allLeves = catalogue;
      eng::GameObject::Create("Controller", &levelObject->transform())->AddComponent<CountingController>();
      eng::GameObject::Create("WindowSystem")->AddComponent<WindowSystem>()->windowPrefabs =
          VelkGames::UI::Templates::WindowTemplates();
      if (fill) fill();
    });
    engine.Scenes().LoadScene("Boot");
    states = Velk::FindRegistered<GameStateSystem>();
    levels = Velk::FindRegistered<LevelSystem>();
    ASSERT_NE(states, nullptr);
    ASSERT_NE(levels, nullptr);
    controller = levels->gameObject()->GetComponentInChildren<CountingController>();
  }

  // A level picked and announced as loaded: the machine is in its ready state.
  void LoadLevel() {
    levels->ConfigureAndLoadLevel();
    VelkGames::Systems::Levels::Events::LevelLoadedEvent::Create(levels->CurrentLevel())->Send();
  }

  int Loads() const { return controller ? static_cast<int>(controller->loads.size()) : 0; }

  // Runs frames until `seconds` of game time have passed.
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60))); }

  // A finger's touch and lift on the middle of `element`, through the touch layer and the
  // interface's event system, handled in the next frame.
  void Tap(eng::GameObject& element) {
    const eng::Vector2 point = ScreenCentreOf(element);
    backend.Inject({eng::InputEvent::Kind::Down, 0, point, false});
    backend.Inject({eng::InputEvent::Kind::Up, 0, point, false});
    engine.Frame();
  }

  static eng::Vector2 ScreenCentreOf(eng::GameObject& element) {
    const auto corners = eng::RectTransform::Of(element).GetWorldCorners();
    eng::Vector2 screen{0};
    eng::Canvas* canvas = eng::Canvas::Of(element);
    EXPECT_TRUE(canvas && canvas->WorldToScreen((corners[0] + corners[2]) * 0.5f, screen)) << element.name();
    return screen;
  }

  TempFolder folder;
  LogRecorder log;
  std::shared_ptr<VelkGames::Systems::Levels::Data::AllLevels> catalogue = Catalogue(90);
  eng::HeadlessBackend backend{1.0 / 60.0};
  eng::Engine engine{backend};
  GameStateSystem* states = nullptr;
  LevelSystem* levels = nullptr;
  CountingController* controller = nullptr;
};

}  // namespace screens_test
