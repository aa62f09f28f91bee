// What the board's meshes add to a level load, against what building the board costs
// anyway: the catalogue's largest board dressed with an empty mesh cache (the first load),
// and with a cache that already holds its shapes (the board loaded again, after a retry).

#include <benchmark/benchmark.h>

#include <stdexcept>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/Log.h"
#include "game/puzzle/LevelHandler.h"
#include "game/puzzle/board/BoardBuilder.h"
#include "game/puzzle/board/BoardVisual.h"
#include "game/puzzle/levelfile/LevelFileParser.h"
#include "game/puzzle/visuals/BoardDresser.h"

namespace {

using namespace VelkGames::Tavron;

class BenchGame {
 public:
  BenchGame() : engine(backend) {
    eng::Log::SetFilterLogType(eng::LogType::Exception);
    eng::PhysicsModule::Install(engine);
    auto parsed = Levels::LoadLevelFile(std::string(TAVRON_SOURCE_DIR) + "/content/levels/level_044.json");
    if (!parsed.ok()) throw std::runtime_error(parsed.errors.front().ToString());
    prefab = Board::BuildBoardPrefab(*parsed.level);
  }

  eng::GameObject* Build() {
    eng::GameObject* root = eng::Instantiate(prefab);
    // No game-state machine here, so the outcome watcher stays off.
    root->GetComponent<LevelHandler>()->setEnabled(false);
    return root;
  }

  eng::HeadlessBackend backend;
  eng::Engine engine;
  eng::Prefab prefab;
};

void BM_BuildBoard(benchmark::State& state) {
  BenchGame game;
  for (auto _ : state) {
    eng::GameObject* root = game.Build();
    state.PauseTiming();
    eng::DestroyImmediate(root);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildBoard)->Unit(benchmark::kMicrosecond);

void DressBoard(benchmark::State& state, bool warm) {
  BenchGame game;
  Board::BoardMeshCache cache;
  if (warm) {
    eng::GameObject* first = game.Build();
    Board::BoardDresser::Dress(*first, cache);
  }
  int renderers = 0;
  size_t meshes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    eng::GameObject* root = game.Build();
    Board::BoardMeshCache fresh;
    Board::BoardMeshCache& used = warm ? cache : fresh;
    state.ResumeTiming();
    renderers = Board::BoardDresser::Dress(*root, used);
    state.PauseTiming();
    meshes = used.size();
    eng::DestroyImmediate(root);
    state.ResumeTiming();
  }
  state.counters["renderers"] = renderers;
  state.counters["meshes"] = static_cast<double>(meshes);
}

void BM_DressBoardEmptyCache(benchmark::State& state) { DressBoard(state, false); }
void BM_DressBoardWarmCache(benchmark::State& state) { DressBoard(state, true); }
BENCHMARK(BM_DressBoardEmptyCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DressBoardWarmCache)->Unit(benchmark::kMicrosecond);

}  // namespace
