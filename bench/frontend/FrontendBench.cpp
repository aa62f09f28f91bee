// The front end's frame: the engine's frame (update, late update) plus drawing everything
// with SDL's software renderer into an offscreen surface. Reports the median and 99th
// percentile frame over 1000 frames, on two boards:
//   FrontendFrame  a heavy made-up board of 60 plates and 100 screws under a small HUD;
//   GameBoardFrame the catalogue's largest level, built and dressed as the game draws it.
// Each at rest, with one screw turning every frame, and (the game's board) with a plate
// sliding to and fro; each with the world kept whole while nothing changes (cache 1, what
// the renderer did before) and with only the changed rectangles drawn again (cache 2).
//   LiftedScrewFrame the same level with its lowest screw lifted by a tap through the board
// input, the ring round the lifted screw on (cue 1) and off (cue 0).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Prefab.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/Log.h"
#include "game/puzzle/LevelHandler.h"
#include "game/puzzle/board/BoardBuilder.h"
#include "game/puzzle/board/BoardCamera.h"
#include "game/puzzle/board/BoardVisual.h"
#include "game/puzzle/levelfile/LevelFileParser.h"
#include "game/input/InputEvents.h"
#include "game/puzzle/input/InputHandler.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/Slot.h"
#include "game/puzzle/visuals/BoardDresser.h"
#include "game/puzzle/visuals/LiftCue.h"
#include "game/puzzle/visuals/PatternSwitch.h"
#include "backends/sdl/SdlRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

constexpr int kPlates = 60, kHoles = 200, kScrews = 100, kRopes = 4;

Color PlateColor(int i) {
  static const Color colors[] = {{0.96f, 0.45f, 0.42f, 1}, {0.18f, 0.71f, 0.64f, 1}, {0.99f, 0.75f, 0.27f, 1},
                                 {0.52f, 0.44f, 0.90f, 1}, {0.33f, 0.62f, 0.95f, 1}};
  return colors[i % 5];
}

// Turns its object a little every frame.
class Spinner : public Component {
 public:
  void Update() override { transform()->Rotate(Vector3(0, 0, 3)); }
};

// Slides its object to and fro along x, a tenth of a unit a frame.
class Slider : public Component {
 public:
  void Update() override {
    if (++frame_ % 40 == 0) step_ = -step_;
    transform()->Translate(Vector3(step_, 0, 0));
  }

 private:
  int frame_ = 20;
  float step_ = 0.1f;
};

// Taps the hole of a screw once the board has been through a physics step, as a finger
// would: through the main camera and the board input.
// Whether the board input held a screw lifted at the last frame of the last run.
bool screwWasLifted = false;

class TapOnce : public Component {
 public:
  Ref<VelkGames::Tavron::Screws::Slot> hole;
  Ref<VelkGames::Tavron::Inputts::InputHandler> input;
  void Update() override {
    screwWasLifted = input && input->ActiveScrew();
    if (++frame_ != 2 || !hole) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    Finger finger;
    const Vector3 screen = camera->WorldToScreenPoint(hole->transform()->position());
    finger.screenPosition = finger.lastScreenPosition = Vector2(screen.x, screen.y);
    VelkGames::Systems::Input::Events::PointerDownEvent::Create(finger)->Send();
  }

 private:
  int frame_ = 0;
};

using CacheMode = sdl::SdlRenderer::CacheMode;

void BuildHeavyBoard(bool moving) {
  GameObject* cam = GameObject::Create("camera");
  cam->setTag(Camera::kMainCameraTag);
  cam->transform().setPosition(Vector3(0, 0, -21));
  cam->AddComponent<Camera>()->setFieldOfView(34);

  ExtrudeStyle style;
  style.cornerRadius = 0.25f;
  style.cornerSegments = 4;  // corners about 20 pixels round; each triangle costs a set-up in software
  auto plate = std::make_shared<const Mesh>(MeshBuilder::RoundedBox(Vector2(1.6f, 0.9f), style));
  // Opaque, tinted by the plate's colour: see-through triangles cost far more in software.
  // A rim disc with the dark hole drawn over it: fewer triangles than a ring.
  Mesh holeMesh = MeshBuilder::Disc(0.16f, 12, Color(0.82f, 0.82f, 0.82f, 1));
  holeMesh.Append(MeshBuilder::Disc(0.12f, 12, Color(0.25f, 0.24f, 0.3f, 1)));
  auto hole = std::make_shared<const Mesh>(std::move(holeMesh));
  ScrewHeadStyle screwStyle;
  screwStyle.radius = 0.15f;
  screwStyle.segments = 12;  // a screw head is about 20 pixels across
  auto screw = std::make_shared<const Mesh>(MeshBuilder::ScrewHead(screwStyle));

  std::vector<Transform*> plates;
  for (int i = 0; i < kPlates; ++i) {
    GameObject* go = GameObject::Create("plate");
    const int layer = i / 20;
    go->transform().setPosition(Vector3(-2.4f + float(i % 4) * 1.6f + 0.3f * float(layer), -3.6f + float((i / 4) % 5) * 1.8f,
                                        -0.15f - 0.3f * float(layer)));
    go->transform().setEulerAngles(Vector3(0, 0, float(i * 17 % 40) - 20));
    go->AddComponent<MeshRenderer>(plate, PlateColor(i));
    plates.push_back(&go->transform());
  }
  std::vector<Transform*> screws;
  for (int i = 0; i < kHoles; ++i) {
    Transform* onPlate = plates[size_t(i % kPlates)];
    GameObject* go = GameObject::Create("hole", onPlate);
    const float side = (i / kPlates) % 2 == 0 ? -0.5f : 0.5f;
    go->transform().setLocalPosition(Vector3(side, (i / (2 * kPlates)) == 0 ? 0.18f : -0.18f, -0.202f));
    go->AddComponent<MeshRenderer>(hole, onPlate->gameObject()->GetComponent<MeshRenderer>()->color());
    if (i < kScrews) {
      GameObject* s = GameObject::Create("screw", &go->transform());
      s->transform().setLocalPosition(Vector3(0, 0, -0.002f));
      s->AddComponent<MeshRenderer>(screw);
      screws.push_back(&s->transform());
      if (moving && i == 0) s->AddComponent<Spinner>();
    }
  }
  for (int r = 0; r < kRopes; ++r) {
    auto* line = GameObject::Create("rope")->AddComponent<LineRenderer>();
    std::vector<Vector3> points;
    const Vector3 a = screws[size_t(r * 7)]->position(), b = screws[size_t(r * 7 + 30)]->position();
    for (int k = 0; k <= 12; ++k) points.push_back(glm::mix(a, b, float(k) / 12) + Vector3(0, 0, -0.5f));
    line->SetPositions(std::move(points));
    line->setWidth(0.06f);
  }

  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>()->setMatchWidthOrHeight(0.5f);
  auto element = [&](const Vector2& anchor, const Vector2& pos, const Vector2& size) {
    GameObject* go = GameObject::Create("ui", &canvas->transform());
    RectTransform& rect = RectTransform::Of(*go);
    rect.setAnchors(anchor, anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(pos);
    return go;
  };
  element({0.5f, 1}, {0, -130}, {620, 140})->AddComponent<Image>()->setSprite("pill");
  element({0.5f, 1}, {0, -130}, {620, 140})->AddComponent<Text>()->setText("Level 57");
  auto* timer = element({1, 1}, {-110, -130}, {130, 130})->AddComponent<Image>();
  timer->setSprite("ring:14");
  timer->setType(ImageType::Filled);
  timer->setFillAmount(0.6f);
  element({0.5f, 0}, {0, 175}, {520, 140})->AddComponent<Image>()->setSprite("pill");
  element({0.5f, 0}, {0, 175}, {520, 140})->AddComponent<Text>()->setText("Restart");
}

// The catalogue's largest level as the game builds and dresses it, the camera framing it.
// moving: 0 at rest, 1 a screw turning, 2 a plate sliding, 3 the lowest screw lifted (with
// or without the ring round it); with or without the colour-blind patterns.
void BuildGameBoard(int moving, bool patterns = false, bool liftCue = true) {
  Log::SetFilterLogType(LogType::Exception);
  auto parsed = VelkGames::Tavron::Levels::LoadLevelFile(std::string(TAVRON_SOURCE_DIR) + "/content/levels/level_044.json");
  if (!parsed.ok()) throw std::runtime_error(parsed.errors.front().ToString());
  GameObject* cam = GameObject::Create("camera");
  cam->setTag(Camera::kMainCameraTag);
  Camera* camera = cam->AddComponent<Camera>();
  camera->setBackgroundColor(Color(0.2f, 0.24f, 0.34f, 1));
  GameObject* root = Instantiate(VelkGames::Tavron::Board::BuildBoardPrefab(*parsed.level));
  root->GetComponent<VelkGames::Tavron::LevelHandler>()->setEnabled(false);
  static VelkGames::Tavron::Board::BoardMeshCache cache;
  VelkGames::Tavron::Board::BoardDresser::Dress(*root, cache);
  root->GetComponent<VelkGames::Tavron::Board::PatternSwitch>()->Show(patterns);
  VelkGames::Tavron::Board::BoardCamera::Frame(*camera, *root);
  using VelkGames::Tavron::Board::BoardVisual;
  using VelkGames::Tavron::Board::VisualKind;
  if (moving == 3) {
    root->GetComponent<VelkGames::Tavron::Board::LiftCue>()->setEnabled(liftCue);
    auto* input = GameObject::Create("Board Input")->AddComponent<VelkGames::Tavron::Inputts::InputHandler>();
    VelkGames::Tavron::Screws::Screw* lowest = nullptr;
    for (auto* screw : root->GetComponentsInChildren<VelkGames::Tavron::Screws::Screw>())
      if (!lowest || screw->transform()->position().y < lowest->transform()->position().y) lowest = screw;
    auto* tap = cam->AddComponent<TapOnce>();
    tap->hole = lowest ? lowest->Slot() : nullptr;
    tap->input = input;
    return;
  }
  for (BoardVisual* visual : root->GetComponentsInChildren<BoardVisual>()) {
    if (moving == 1 && visual->kind == VisualKind::ScrewHead) {
      visual->gameObject()->AddComponent<Spinner>();
      break;
    }
    if (moving == 2 && visual->kind == VisualKind::Plate) {
      visual->gameObject()->AddComponent<Slider>();
      break;
    }
  }
}

struct FrameTimes {
  std::vector<double> frames;
  int reused = 0;
  double redrawn = 0;
};

void Report(benchmark::State& state, FrameTimes& times, const sdl::SdlRenderer& renderer) {
  std::vector<double>& frames = times.frames;
  state.counters["world_reused"] = double(times.reused) / double(frames.size());
  state.counters["screen_redrawn"] = times.redrawn / double(frames.size());
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  state.counters["triangles"] = renderer.stats().triangles;
}

// Runs the engine's frames drawing to a software surface of the benchmark's size, over the
// scene `build` makes.
template <class Build>
void RunFrames(benchmark::State& state, CacheMode cache, Build build) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(surface);
  if (!sdlRenderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    auto renderer = std::make_unique<sdl::SdlRenderer>(sdlRenderer);
    renderer->setCacheMode(cache);
    Screen::SetSize(width, height);
    HeadlessBackend backend;
    backend.SetDrawCallback([&](Engine&) { renderer->Render(); });
    Engine engine(backend);
    PhysicsModule::Install(engine);
    build();
    engine.RunFrames(3);  // text pictures and first layouts
    FrameTimes times;
    times.frames.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      engine.Frame();
      times.frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      times.reused += renderer->stats().worldReused ? 1 : 0;
      times.redrawn += renderer->stats().screenRedrawn;
    }
    Report(state, times, *renderer);
  }
  SDL_DestroyRenderer(sdlRenderer);
  SDL_FreeSurface(surface);
}

void GameBoardFrame(benchmark::State& state) {
  const int moving = static_cast<int>(state.range(2));
  RunFrames(state, static_cast<CacheMode>(state.range(3)), [moving] { BuildGameBoard(moving); });
}

// The same board with the colour-blind patterns off and on (the renderer's full caching).
void PatternBoardFrame(benchmark::State& state) {
  const int moving = static_cast<int>(state.range(2));
  const bool patterns = state.range(3) != 0;
  RunFrames(state, CacheMode(2), [moving, patterns] { BuildGameBoard(moving, patterns); });
}

// The lowest screw lifted, the ring round it on and off (the renderer's full caching).
void LiftedScrewFrame(benchmark::State& state) {
  const bool cue = state.range(2) != 0;
  screwWasLifted = false;
  RunFrames(state, CacheMode(2), [cue] { BuildGameBoard(3, false, cue); });
  if (!screwWasLifted) state.SkipWithError("the tap lifted no screw");
}

}  // namespace

void FrontendFrame(benchmark::State& state) {
  const bool moving = state.range(2) != 0;
  RunFrames(state, static_cast<CacheMode>(state.range(3)), [moving] { BuildHeavyBoard(moving); });
}

void Sizes(benchmark::internal::Benchmark* b, int movingKinds) {
  b->ArgNames({"width", "height", "moving", "cache"});
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
    for (int moving = 0; moving < movingKinds; ++moving)
      for (int cache : {1, 2}) b->Args({w, h, moving, cache});
  b->Iterations(1000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(FrontendFrame)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, 2); });
BENCHMARK(GameBoardFrame)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, 3); });
BENCHMARK(LiftedScrewFrame)->Apply([](benchmark::internal::Benchmark* b) {
  b->ArgNames({"width", "height", "cue"});
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
    for (int cue : {0, 1}) b->Args({w, h, cue});
  b->Iterations(1000)->Unit(benchmark::kMillisecond);
});
BENCHMARK(PatternBoardFrame)->Apply([](benchmark::internal::Benchmark* b) {
  b->ArgNames({"width", "height", "moving", "patterns"});
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
    for (int moving = 0; moving < 3; ++moving)
      for (int patterns : {0, 1}) b->Args({w, h, moving, patterns});
  b->Iterations(1000)->Unit(benchmark::kMillisecond);
});
