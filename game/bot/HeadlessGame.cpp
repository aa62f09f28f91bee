#include "game/bot/HeadlessGame.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

#include "engine/base/Time.h"
#include "engine/core/Prefab.h"
#include "engine/input/TouchLayer.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/app/AppSystem.h"
#include "game/feedback/CameraSystem.h"
#include "game/flow/gamescenes/GameScenes.h"
#include "game/flow/levels/LevelData.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/flow/states/GameStateList.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/framework/Velk.h"
#include "game/input/InputSystem.h"
#include "game/publishing/FrameworkSystem.h"
#include "game/publishing/LocalPublisherSdk.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/board/BoardBuilder.h"
#include "game/puzzle/board/BoardCamera.h"
#include "game/puzzle/input/InputHandler.h"
#include "game/puzzle/screws/Screw.h"
#include "game/save/SaveSystem.h"
#include "game/ui/windows/WindowSystem.h"

namespace VelkGames::Tavron::Bot {

namespace {
constexpr const char* BOOT_SCENE = "Scenes/LevelTools.scene";
bool gameRunning = false;  // the host and the bus are process-wide
}  // namespace

// The save store and the preference store write into the persistent data folder; the tools
// give them a private one so no player's progress is touched, and remove it afterwards.
class HeadlessGame::DataFolder {
 public:
  DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavron-levels-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder in " + pattern);
    path_ = pattern;
  }
  ~DataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

HeadlessGame::HeadlessGame(double frameSeconds) : HeadlessGame(Options{.frameSeconds = frameSeconds, .analyticsFile = {}}) {}

HeadlessGame::HeadlessGame(const Options& options)
    : folder_(std::make_unique<DataFolder>()), backend_(options.frameSeconds) {
  if (gameRunning) throw std::logic_error("one HeadlessGame per process: the game's host is process-wide");
  gameRunning = true;
  eng::Application::SetPersistentDataPath(folder_->path());
  eng::Screen::SetSize(SCREEN_WIDTH, SCREEN_HEIGHT);
  engine_ = std::make_unique<eng::Engine>(backend_);
  eng::PhysicsModule::Install(*engine_);
  eng::TouchLayer::Install(*engine_);
  Boot(options.analyticsFile);
}

HeadlessGame::~HeadlessGame() {
  Unload();
  engine_.reset();
  eng::TouchLayer::Uninstall();
  eng::PhysicsModule::Uninstall();
  gameRunning = false;
}

void HeadlessGame::Boot(const std::filesystem::path& analyticsFile) {
  using namespace VelkGames::Systems;
  engine_->Scenes().AddToBuild(BOOT_SCENE, [analyticsFile](eng::Scene&) {
    eng::GameObject::Create("Velk")->AddComponent<Velk>();
    eng::GameObject::Create("AppSystem")
        ->AddComponent<App::AppSystem>(App::AppSettings(App::AppQuality::High, Save::SaveFormat::JSON, eng::LogType::Warning));
    eng::GameObject::Create("SaveSystem")->AddComponent<Save::SaveSystem>(false);
    auto* states = eng::GameObject::Create("GameStateSystem")->AddComponent<GameStates::GameStateSystem>();
    states->gameStates = GameStates::MakeGameStateList();
    auto* windows = eng::GameObject::Create("WindowSystem")->AddComponent<Windows::WindowSystem>();
    windows->windowPrefabs = Scenes::GameWindowTemplates();
    eng::GameObject::Create("InputSystem")->AddComponent<Input::InputSystem>();
    eng::GameObject::Create("CameraSystem")->AddComponent<Cameras::CameraSystem>();
    auto* camera = eng::GameObject::Create("Main Camera");
    camera->setTag(Cameras::CameraSystem::MAIN_CAMERA_TAG);
    camera->AddComponent<eng::Camera>();
    if (!analyticsFile.empty()) {
      // The bridge reports the highest level reached, as the game's level system counts it:
      // 1 at the start and one more for every win (there is no catalogue here).
      eng::GameObject::Create("LevelSystem")->AddComponent<Systems::Levels::LevelSystem>();
      auto* object = eng::GameObject::Create("FrameworkSystem");
      object->SetActive(false);
      object->AddComponent<Framework::FrameworkSystem>()->sdk = std::make_shared<Framework::LocalPublisherSdk>(
          std::make_unique<Framework::AnalyticsLog>(analyticsFile));
      object->SetActive(true);
    }
  });
  engine_->Scenes().LoadScene(BOOT_SCENE);
  engine_->Frame();
}

eng::Camera* HeadlessGame::mainCamera() const {
  auto* cameras = Systems::Velk::GetSystem<Systems::Cameras::CameraSystem>();
  return cameras ? cameras->MainCamera() : nullptr;
}

Inputts::InputHandler* HeadlessGame::inputHandler() const {
  eng::GameObject* input = input_.get();
  return input ? input->GetComponent<Inputts::InputHandler>() : nullptr;
}

eng::GameObject* HeadlessGame::Load(const Levels::LevelFile& level) {
  // The end screen of the game before finishes appearing first, as it would before a player
  // could ask for the next game; one still appearing could not be closed.
  WaitForScreensToSettle();
  Unload();
  auto data = std::make_shared<Systems::Levels::Data::LevelData>();
  data->ID(level.id);
  data->levelDuration = level.duration;
  data->LevelHandler = Board::BuildBoardPrefab(level);
  board_ = eng::Instantiate(data->LevelHandler);
  if (eng::Camera* camera = mainCamera()) Board::BoardCamera::Frame(*camera, *board_.get());
  input_ = eng::GameObject::Create("Board Input");
  input_->AddComponent<Inputts::InputHandler>();
  Systems::Levels::Events::LevelLoadedEvent::Create(data)->Send();
  WaitForScreensToSettle();
  return board_.get();
}

void HeadlessGame::WaitForScreensToSettle() {
  // Screens (won, failed, the menu) appear and fade out over a few frames and catch touches
  // until they have gone, as they do for a player.
  int quietFrames = 0;
  for (int frame = 0; frame < MAX_SETTLE_FRAMES && quietFrames < 2; ++frame) {
    engine_->Frame();
    quietFrames = eng::Tweens::ActiveCount() == 0 ? quietFrames + 1 : 0;
  }
}

void HeadlessGame::Unload() {
  if (eng::GameObject* root = board_.get()) {
    // Animations hold their targets by the screw or the plate; none may outlive them.
    for (auto* screw : root->GetComponentsInChildren<Screws::Screw>(true)) eng::Tweens::Kill(screw, false);
    for (auto* block : root->GetComponentsInChildren<Blocks::Block>(true)) eng::Tweens::Kill(block->transform(), false);
    Systems::Levels::Events::LevelUnloadedEvent::Create()->Send();
    eng::DestroyImmediate(root);
  }
  if (eng::GameObject* input = input_.get()) eng::DestroyImmediate(input);
  board_.reset();
  input_.reset();
}

void HeadlessGame::TapScreen(eng::Vector2 screen) {
  backend_.Inject({eng::InputEvent::Kind::Down, 0, screen});
  backend_.Inject({eng::InputEvent::Kind::Up, 0, screen});
  engine_->Frame();
}

}  // namespace VelkGames::Tavron::Bot
