// The board's physics queries on a full board: 60 convex plates (each a block with its own
// body, in three depth layers) over 200 small hole colliders on the hole layer.
//   - a hole's sphere cast, radius 0.05 along +z through the hole (the tap's direction);
//   - the same cast the way a hole tests itself, from behind the board, every hit wanted;
//   - a plate's sweep along its direction, as far as it looks ahead each step;
//   - sixty plate colliders of sixty sizes joining the world, with no shape built yet and
//     with every shape kept from the board before.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace eng;

constexpr int kColumns = 6, kRows = 10;           // plates
constexpr int kHoleColumns = 20, kHoleRows = 10;  // holes
constexpr float kPlateWidth = 1.6f, kPlateHeight = 0.8f, kPlateThickness = 0.1f;

// A plate with rounded ends: 24 points round its outline, extruded along z.
std::vector<Vector3> RoundedPlate() {
  std::vector<Vector3> vertices;
  const float r = kPlateHeight / 2, straight = kPlateWidth / 2 - r;
  for (int i = 0; i < 24; ++i) {
    const float a = Mathf::PI * 2 * static_cast<float>(i) / 24;
    const float x = (std::cos(a) >= 0 ? straight : -straight) + r * std::cos(a);
    for (float z : {-kPlateThickness / 2, kPlateThickness / 2}) vertices.emplace_back(x, r * std::sin(a), z);
  }
  return vertices;
}

class Board {
 public:
  Board() : engine_(backend_) {
    PhysicsModule::Install(engine_);
    const std::vector<Vector3> outline = RoundedPlate();
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const int depth = (row + column) % 3;
        const Vector3 centre(column * 1.8f - 4.5f, row * 1.0f - 4.5f, -0.1f - 0.12f * depth);
        GameObject* block = GameObject::Create("block");
        block->transform().setPosition(centre);
        blocks.push_back(block->AddComponent<Rigidbody>());
        GameObject* mesh = GameObject::Create("mesh", &block->transform());
        mesh->AddComponent<MeshCollider>()->SetConvexVertices(outline);
      }
    }
    for (int row = 0; row < kHoleRows; ++row) {
      for (int column = 0; column < kHoleColumns; ++column) {
        GameObject* hole = GameObject::Create("hole");
        hole->setLayer(Layers::Slot);
        hole->transform().setPosition({column * 0.54f - 5.1f, row * 1.0f - 4.5f, 0});
        hole->AddComponent<SphereCollider>()->setRadius(0.15f);
        holes.push_back(hole->transform().position());
      }
    }
    engine_.RunFrames(200);  // a few seconds of steps: the broadphase settles as it does in play
  }

  std::vector<Rigidbody*> blocks;
  std::vector<Vector3> holes;

 private:
  HeadlessBackend backend_{0.02};
  Engine engine_;
};

Board& TheBoard() {
  static Board board;
  return board;
}

void BM_SphereCastThroughHole(benchmark::State& state) {
  Board& board = TheBoard();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Vector3& hole = board.holes[i++ % board.holes.size()];
    RaycastHit hit;
    hits += Physics::SphereCast(Ray(hole - kForward * 5.0f, kForward), 0.05f, hit);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hitRate"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SphereCastThroughHole)->Unit(benchmark::kMicrosecond);

void BM_SphereCastOnHoleLayer(benchmark::State& state) {
  Board& board = TheBoard();
  size_t i = 0;
  for (auto _ : state) {
    const Vector3& hole = board.holes[i++ % board.holes.size()];
    RaycastHit hit;
    benchmark::DoNotOptimize(
        Physics::SphereCast(Ray(hole - kForward * 5.0f, kForward), 0.05f, hit, 100, Layers::Mask(Layers::Slot)));
  }
}
BENCHMARK(BM_SphereCastOnHoleLayer)->Unit(benchmark::kMicrosecond);

void BM_HoleAvailabilityCastAll(benchmark::State& state) {
  Board& board = TheBoard();
  size_t i = 0;
  for (auto _ : state) {
    const Vector3& hole = board.holes[i++ % board.holes.size()];
    benchmark::DoNotOptimize(Physics::SphereCastAll(Ray(hole + kForward, -kForward), 0.05f));
  }
}
BENCHMARK(BM_HoleAvailabilityCastAll)->Unit(benchmark::kMicrosecond);

void BM_PlateSweepAlongDirection(benchmark::State& state) {
  Board& board = TheBoard();
  const float lookAhead = kPlateWidth / 2 + 0.1f;
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    Rigidbody* block = board.blocks[i++ % board.blocks.size()];
    RaycastHit hit;
    hits += block->SweepTest(kRight, lookAhead, hit);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hitRate"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlateSweepAlongDirection)->Unit(benchmark::kMicrosecond);

// What a step costs the world when one block has moved: every collider checked, one moved.
void BM_SyncAfterOneBlockMoved(benchmark::State& state) {
  Board& board = TheBoard();
  Transform* moving = board.blocks.front()->transform();
  float x = moving->position().x;
  for (auto _ : state) {
    x = -x;
    moving->setPosition({x, moving->position().y, moving->position().z});
    Physics::SyncTransforms();
  }
}
BENCHMARK(BM_SyncAfterOneBlockMoved)->Unit(benchmark::kMicrosecond);

void BM_SyncNothingMoved(benchmark::State& state) {
  TheBoard();
  for (auto _ : state) Physics::SyncTransforms();
}
BENCHMARK(BM_SyncNothingMoved)->Unit(benchmark::kMicrosecond);

// A plate of one or two grid cells: a box of eight corners.
std::vector<Vector3> CellPlate() {
  std::vector<Vector3> vertices;
  for (float x : {-kPlateWidth / 2, kPlateWidth / 2})
    for (float y : {-kPlateHeight / 2, kPlateHeight / 2})
      for (float z : {-kPlateThickness / 2, kPlateThickness / 2}) vertices.emplace_back(x, y, z);
  return vertices;
}

// Each plate a little wider than the one before, so no two share a shape.
std::vector<Vector3> Widened(std::vector<Vector3> vertices, int step) {
  for (Vector3& v : vertices) v.x *= 1.0f + 0.01f * static_cast<float>(step);
  return vertices;
}

// Args: whether the shapes are kept from the board before; rounded (48 corners) or cell plates (8).
void BM_DistinctPlatesJoinTheWorld(benchmark::State& state) {
  const bool shapesKept = state.range(0) != 0;
  const bool rounded = state.range(1) != 0;
  TheBoard();  // the engine and world the plates join
  PhysicsWorld& world = PhysicsModule::Get().world();
  std::vector<std::vector<Vector3>> outlines;
  for (int i = 0; i < kColumns * kRows; ++i) outlines.push_back(Widened(rounded ? RoundedPlate() : CellPlate(), i));
  for (auto _ : state) {
    state.PauseTiming();
    if (!shapesKept) world.ReleaseIdleShapes();
    GameObject* root = GameObject::Create("plates");
    root->SetActive(false);
    for (int i = 0; i < kColumns * kRows; ++i) {
      GameObject* plate = GameObject::Create("plate", &root->transform());
      plate->transform().setPosition({(i % kColumns) * 1.8f - 4.5f, (i / kColumns) * 1.0f - 4.5f, -2.0f});
      plate->AddComponent<MeshCollider>()->SetConvexVertices(outlines[static_cast<size_t>(i)]);
    }
    state.ResumeTiming();
    root->SetActive(true);  // every collider builds or finds its shape here
    state.PauseTiming();
    DestroyImmediate(root);
    state.ResumeTiming();
  }
  state.counters["plates"] = kColumns * kRows;
}
BENCHMARK(BM_DistinctPlatesJoinTheWorld)
    ->ArgNames({"shapesKept", "rounded"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
