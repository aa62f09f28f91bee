// What the board costs per physics step and per frame: one fixed step (every hole's
// availability test, every block's step, the physics world) of a board of 60 plates and 200
// holes, half of them empty, at rest and with a plate moving; whole frames with every plate
// pinned and with ten plates waiting at screws; and one frame of rope drawing. The goal for
// the fixed step is under 0.3 ms; at rest, where the holes skip their probes, under 20 us.

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>

#include "backends/headless/HeadlessBackend.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/render/LineRenderer.h"
#include "game/puzzle/LevelHandler.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/board/BoardBuilder.h"
#include "game/puzzle/board/BoardIndex.h"
#include "game/puzzle/elements/Rope.h"
#include "game/puzzle/levelfile/LevelFileParser.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/Slot.h"

namespace {

using namespace VelkGames::Tavron;

constexpr int kColumns = 10;
constexpr int kRows = 6;  // 60 plates
constexpr int kScrewedBoardHoles = 40;

// Plates of two cells in a 10 x 6 grid, each pinned at its left cell and lying across an
// empty board hole at its right cell. Below each plate a board hole: 40 of them hold screws
// that stop the plate beneath when it slides up, 20 are empty; 20 more empty holes beside
// the first plates. 200 holes: 100 hold screws, 100 are empty board holes that probe.
std::string BigBoard() {
  std::string holes, plates, screws;
  int screwedHoles = 0, emptyBeside = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const int n = row * kColumns + column;
      const float left = -19.0f + 4.0f * static_cast<float>(column);
      const float top = -8.0f + 4.0f * static_cast<float>(row);
      const float y = top - 0.5f;
      holes += fmt::format(R"({{"name":"pin{0}","x":{1},"y":{2}}},{{"name":"cov{0}","x":{3},"y":{2}}},)", n, left + 0.5f,
                           y, left + 1.5f);
      plates += fmt::format(
          R"({{"name":"plate{0}","colour":"#E04848","direction":"up","grid":{{"x":{1},"y":{2},"rows":["##"]}},)"
          R"("holes":[{{"hole":"pin{0}","x":{3},"y":{4}}}]}},)",
          n, left, top, left + 0.5f, y);
      screws += fmt::format(R"({{"name":"s{0}","hole":"pin{0}"}},)", n);
      if (row >= 1 && screwedHoles < kScrewedBoardHoles) {
        // 2 below this plate: in the way of the plate beneath.
        holes += fmt::format(R"({{"name":"stop{0}","x":{1},"y":{2}}},)", n, left + 1, top - 2);
        screws += fmt::format(R"({{"name":"b{0}","hole":"stop{0}"}},)", n);
        ++screwedHoles;
      } else {
        holes += fmt::format(R"({{"name":"spare{0}","x":{1},"y":{2}}},)", n, left + 1, top - 2);
      }
      if (emptyBeside < 20) {
        holes += fmt::format(R"({{"name":"free{0}","x":{1},"y":{2}}},)", n, left + 3, y);
        ++emptyBeside;
      }
    }
  auto strip = [](std::string& list) { list.pop_back(); };
  strip(holes);
  strip(plates);
  strip(screws);
  return fmt::format(R"({{"id":"bench","board":{{"width":40,"height":26}},"holes":[{}],"plates":[{}],"screws":[{}]}})",
                     holes, plates, screws);
}

class BenchBoard {
 public:
  BenchBoard() : backend(0.02), engine(backend) {
    eng::Log::SetFilterLogType(eng::LogType::Exception);
    eng::PhysicsModule::Install(engine);
    const auto parsed = Levels::ParseLevelFile(BigBoard(), "bench.json");
    if (!parsed.ok()) throw std::runtime_error(parsed.errors.front().ToString());
    holeCount = parsed.level->holes.size();
    // The bare board: no game-state machine, so the watcher is switched off.
    root = eng::Instantiate(Board::BuildBoardPrefab(*parsed.level));
    root->GetComponent<LevelHandler>()->setEnabled(false);
    index = root->GetComponent<Board::BoardIndex>();
    engine.RunFrames(3);
  }

  // Drives the first screws of the bottom row into free holes, so those plates slide up to
  // the screws above them and wait there.
  void ReleaseBottomRow(int plates) {
    for (int n = 0; n < plates; ++n) {
      Screws::Screw* screw = index->FindScrew(fmt::format("s{}", n));
      Screws::Slot* target = index->FindSlot(fmt::format("free{}", n));
      screw->RemoveFromSlot();
      target->SetScrew(screw);
    }
    engine.RunFrames(150);  // three seconds: up to the screws
  }

  void FixedStep() {
    eng::TimeState& time = eng::Time::State();
    time.inFixedStep = true;
    eng::World::FixedUpdateAll();
    eng::PhysicsModule::Get().world().Step();
    time.inFixedStep = false;
  }

  eng::HeadlessBackend backend;
  eng::Engine engine;
  eng::GameObject* root = nullptr;
  Board::BoardIndex* index = nullptr;
  size_t holeCount = 0;
};

void BM_BoardFixedStep(benchmark::State& state) {
  BenchBoard board;
  for (auto _ : state) board.FixedStep();
  state.counters["holes"] = static_cast<double>(board.holeCount);
}
BENCHMARK(BM_BoardFixedStep)->Unit(benchmark::kMicrosecond);

// The same step while a plate moves (nudged there and back by a hair every step): every
// empty board hole probes again, as in each step of play while something slides.
void BM_BoardFixedStepPlateMoving(benchmark::State& state) {
  BenchBoard board;
  eng::Transform* plate = board.index->FindBlock("plate35")->transform();
  const eng::Vector3 home = plate->position();
  bool nudged = false;
  for (auto _ : state) {
    nudged = !nudged;
    plate->setPosition(nudged ? home + eng::Vector3(0.001f, 0, 0) : home);
    board.FixedStep();
  }
  state.counters["holes"] = static_cast<double>(board.holeCount);
}
BENCHMARK(BM_BoardFixedStepPlateMoving)->Unit(benchmark::kMicrosecond);

// A whole frame (one fixed step at 50 frames a second) with ten plates waiting at screws:
// each sweeps and makes and drops its approach tween every step, which only the frame's
// tween update tidies away, so this one runs whole frames.
void BM_BoardFrameTenPlatesWaiting(benchmark::State& state) {
  BenchBoard board;
  board.ReleaseBottomRow(10);
  int paused = 0;
  for (int n = 0; n < 10; ++n) paused += board.index->FindBlock(fmt::format("plate{}", n))->Paused();
  for (auto _ : state) board.engine.Frame();
  state.counters["paused"] = paused;
}

// The same frame with every plate pinned, for comparison.
void BM_BoardFramePinned(benchmark::State& state) {
  BenchBoard board;
  for (auto _ : state) board.engine.Frame();
}
BENCHMARK(BM_BoardFramePinned)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFrameTenPlatesWaiting)->Unit(benchmark::kMicrosecond);

void BM_RopeDraw(benchmark::State& state) {
  eng::HeadlessBackend backend;
  eng::Engine engine(backend);
  eng::PhysicsModule::Install(engine);
  auto* start = eng::GameObject::Create("start");
  auto* end = eng::GameObject::Create("end");
  start->AddComponent<eng::LineRenderer>();
  auto* rope = start->AddComponent<Rope>();
  rope->endPointTransform = end;
  const float length = static_cast<float>(state.range(0));
  end->transform().setPosition({length * 0.6f, length * 0.8f, 0});
  engine.Frame();
  for (auto _ : state) rope->Draw();
  state.counters["points"] = rope->pointsInLineRenderer();
}
BENCHMARK(BM_RopeDraw)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
