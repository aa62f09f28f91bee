// The game's own work around a level on the heaviest board: one level load beyond its fades
// (the old board removed, the level scene rebuilt, the new board spawned, and the frame in
// which its components start), with the plates' shapes kept from the board before or built
// afresh, and one frame of a level being played, without drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "backends/headless/HeadlessBackend.h"
#include "bench/flow/HeavyBoard.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIRaycaster.h"
#include "game/feedback/CameraSystem.h"
#include "game/flow/catalogue/TavronGame.h"
#include "game/flow/catalogue/TavronSceneSettings.h"
#include "game/flow/controllers/LevelSpawnManager.h"
#include "game/flow/levels/LevelData.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/flow/scenes/LoadingWindow.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/framework/Velk.h"
#include "game/puzzle/LevelHandler.h"
#include "game/puzzle/board/BoardIndex.h"
#include "game/puzzle/screws/Slot.h"
#include "game/ui/windows/WindowSystem.h"

namespace flow_bench {
namespace {

using VelkGames::Systems::Velk;
namespace fs = std::filesystem;

// The game started on a catalogue of heavy boards, in folders of its own, shown and waiting.
class HeavyGame {
 public:
  HeavyGame() {
    root_ = fs::temp_directory_path() / fmt::format("tavron-bench-{}", ::getpid());
    fs::create_directories(root_ / "levels");
    eng::Application::SetPersistentDataPath(root_ / "data");
    eng::PlayerPrefs::ResetForTests();
    eng::Screen::SetSize(1080, 1920);
    std::string list;
    for (int i = 0; i < 12; ++i) {
      const std::string file = fmt::format("heavy-{}.json", i);
      std::ofstream(root_ / "levels" / file) << HeavyBoardJson(fmt::format("heavy-{}", i));
      list += (list.empty() ? "\"" : ", \"") + file + "\"";
    }
    std::ofstream(root_ / "levels" / "catalogue.json") << "{ \"levels\": [" << list << "] }";
    auto settings = VelkGames::Tavron::Scenes::TavronSceneSettings(root_ / "levels");
    settings.periodicSave = false;
    VelkGames::Tavron::StartTavron(engine, std::move(settings));
    levels = Velk::FindRegistered<VelkGames::Systems::Levels::LevelSystem>();
    engine.RunUntil([this] { return Shown(); }, 600);
  }
  ~HeavyGame() {
    engine.Scenes().UnloadEverything();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  bool Shown() {
    auto* window = Velk::GetSystem<VelkGames::Systems::Windows::WindowSystem>()
                       ->Get<VelkGames::Systems::Scenes::LoadingWindow>();
    return Board() && window && !window->IsDisappearing() && !window->Group()->blocksRaycasts();
  }
  static VelkGames::Tavron::LevelHandler* Board() { return eng::FindObjectOfType<VelkGames::Tavron::LevelHandler>(); }

  // False when the interface never leaves the hole uncovered.
  bool TapHole(const std::string& name) {
    auto* slot = Board()->GetComponent<VelkGames::Tavron::Board::BoardIndex>()->FindSlot(name);
    auto* camera = Velk::GetSystem<VelkGames::Systems::Cameras::CameraSystem>()->MainCamera();
    const eng::Vector2 at(camera->WorldToScreenPoint(slot->transform()->position()));
    // As a player would, wait until nothing of the interface covers the hole.
    if (!engine.RunUntil([&] { return !eng::UIRaycaster::IsPointerOverUI(at); }, 600)) return false;
    backend.Inject({eng::InputEvent::Kind::Down, 0, at, true});
    engine.Frame();
    backend.Inject({eng::InputEvent::Kind::Up, 0, at, true});
    engine.Frame();
    return true;
  }

  eng::HeadlessBackend backend{1.0 / 60.0};
  eng::Engine engine{backend};
  VelkGames::Systems::Levels::LevelSystem* levels = nullptr;

 private:
  fs::path root_;
};

// Arg: whether the physics world keeps the old board's shapes for the new one (it does in
// play); without, every plate's hull and face data is built again.
void BM_LevelLoadOwnWork(benchmark::State& state) {
  const bool shapesKept = state.range(0) != 0;
  eng::Log::SetConsoleOutput(false);
  HeavyGame game;
  if (!game.Shown()) {
    state.SkipWithError("the heavy level never showed");
    return;
  }
  auto* spawner = eng::FindObjectOfType<VelkGames::Systems::Levels::LevelSpawnManager>();
  auto level = std::dynamic_pointer_cast<VelkGames::Systems::Levels::Data::LevelData>(game.levels->CurrentLevel());
  eng::SceneManager& scenes = game.engine.Scenes();
  for (auto _ : state) {
    spawner->Despawn();
    if (!shapesKept) eng::PhysicsModule::Get().world().ReleaseIdleShapes();
    scenes.UnloadSceneImmediate(scenes.GetSceneByPath(VelkGames::Tavron::Scenes::LEVEL_SCENE));
    scenes.SetActiveScene(scenes.LoadScene(VelkGames::Tavron::Scenes::LEVEL_SCENE, eng::LoadSceneMode::Additive));
    spawner->Spawn(*level);
    game.engine.Frame();
  }
  state.counters["plates"] = 60;
  state.counters["holes"] = 200;
}
BENCHMARK(BM_LevelLoadOwnWork)->ArgName("shapesKept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_PlayingFrame(benchmark::State& state) {
  eng::Log::SetConsoleOutput(false);
  HeavyGame game;
  if (!game.Shown()) {
    state.SkipWithError("the heavy level never showed");
    return;
  }
  // The first touch starts the game and lifts a screw.
  if (!game.TapHole("p0_9_h0")) {
    state.SkipWithError("the interface covers the hole to tap");
    return;
  }
  auto* states = Velk::FindRegistered<VelkGames::Systems::GameStates::GameStateSystem>();
  if (!states->IsGamePlaying()) {
    state.SkipWithError("the first tap did not start the game");
    return;
  }
  for (auto _ : state) game.engine.Frame();
  state.counters["still playing"] = states->IsGamePlaying() ? 1 : 0;
}
BENCHMARK(BM_PlayingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace flow_bench
