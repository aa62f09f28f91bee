// What coins cost: a balance written as text (abbreviated, grouped), read from the save
// store, and frames of the game with several coin flights and counts running at once.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/AppSystem.h"
#include "game/app/helpers/DoubleExtentions.h"
#include "game/economy/CurrencyPanelHandler.h"
#include "game/economy/CurrencySystem.h"
#include "game/feedback/CameraSystem.h"
#include "game/framework/Velk.h"
#include "game/save/SaveSystem.h"

namespace {

using namespace VelkGames::Systems;
using VelkGames::Utility::Extentions::DoubleExtentions;

// Balances from 0 to about 1e15, spread over the powers of ten.
std::vector<double> Balances() {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> exponent(0, 15);
  std::vector<double> numbers(1024);
  for (double& n : numbers) n = std::floor(std::pow(10.0, exponent(random)));
  return numbers;
}

void BM_AbbrivateNum(benchmark::State& state) {
  const std::vector<double> numbers = Balances();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(DoubleExtentions::AbbrivateNum(numbers[i++ & 1023]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AbbrivateNum);

// The peer: one printf of the number in scientific form, the least any text of it costs.
void BM_PlainPrintfPeer(benchmark::State& state) {
  const std::vector<double> numbers = Balances();
  size_t i = 0;
  char buffer[32];
  for (auto _ : state) {
    std::snprintf(buffer, sizeof buffer, "%.2e", numbers[i++ & 1023]);
    benchmark::DoNotOptimize(buffer);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainPrintfPeer);

void BM_FormatN0(benchmark::State& state) {
  const std::vector<double> numbers = Balances();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(DoubleExtentions::FormatN0(numbers[i++ & 1023]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatN0);

// One engine with the host, the save store, the cameras, gold and a gold panel on a canvas
// seen through the interface camera, in a folder of its own.
class Game {
 public:
  Game() {
    auto pattern = (std::filesystem::temp_directory_path() / "tavron-bench-economy-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
    eng::Log::SetConsoleOutput(false);
    eng::Application::SetPersistentDataPath(folder_);
    eng::Screen::SetSize(1080, 1920);
    engine_.Scenes().AddToBuild("Scenes/Boot.scene", [](eng::Scene&) {
      eng::GameObject::Create("Velk")->AddComponent<Velk>();
      eng::GameObject::Create("AppSystem")->AddComponent<App::AppSystem>();
      eng::GameObject::Create("SaveSystem")->AddComponent<Save::SaveSystem>(false);
      eng::GameObject::Create("CameraSystem")->AddComponent<Cameras::CameraSystem>();
      auto* currencies = eng::GameObject::Create("CurrencySystem")->AddComponent<Currency::CurrencySystem>();
      currencies->currencyScriptables.push_back(std::make_shared<Currency::CurrencyData>("GOLD", "coin"));
      auto* main = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
      main->gameObject()->setTag(Cameras::CameraSystem::MAIN_CAMERA_TAG);
      main->transform()->setPosition({0, 0, -15});
      auto* ui = eng::GameObject::Create("UI Camera")->AddComponent<eng::Camera>();
      ui->gameObject()->setTag(Cameras::CameraSystem::UI_CAMERA_TAG);
      ui->setOrthographic(true);
      ui->transform()->setPosition({1000, 0, -100});
      auto* canvasObject = eng::GameObject::Create("Canvas");
      eng::RectTransform::Of(*canvasObject);
      auto* canvas = canvasObject->AddComponent<eng::Canvas>();
      canvas->setRenderMode(eng::RenderMode::ScreenSpaceCamera);
      canvas->setWorldCamera(ui);
      auto* root = eng::GameObject::Create("CurrencyPanel", &canvasObject->transform());
      root->SetActive(false);
      eng::RectTransform::Of(*root).setSizeDelta({300, 100});
      auto* panel = root->AddComponent<VelkGames::UI::Currency::CurrencyPanelHandler>();
      panel->currencyData = currencies->GetCurrencyShared("GOLD");
      panel->currencyText = eng::GameObject::Create("Amount", &root->transform())->AddComponent<eng::Text>();
      panel->currencyImage = eng::GameObject::Create("Icon", &root->transform())->AddComponent<eng::Image>();
      root->SetActive(true);
    });
    engine_.Scenes().LoadScene("Boot");
    gold_ = Velk::FindRegistered<Currency::CurrencySystem>()->GetCurrency("GOLD");
  }
  ~Game() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  eng::Engine& engine() { return engine_; }
  Currency::CurrencyData& gold() { return *gold_; }

 private:
  std::filesystem::path folder_;
  eng::HeadlessBackend backend_{1.0 / 60.0};
  eng::Engine engine_{backend_};
  Currency::CurrencyData* gold_ = nullptr;
};

Game& TheGame() {
  static Game game;
  return game;
}

void BM_BalanceRead(benchmark::State& state) {
  Currency::CurrencyData& gold = TheGame().gold();
  gold.SetCurrency(12345, true);
  for (auto _ : state) benchmark::DoNotOptimize(gold.Currency());
}
BENCHMARK(BM_BalanceRead);

// A whole flight and count, frame by frame: `range(0)` flows started together (ten coins
// each), run for the 1.8 s until the last count ends. Reported per frame.
void BM_FramesWithFlows(benchmark::State& state) {
  Game& game = TheGame();
  const int flows = static_cast<int>(state.range(0));
  constexpr int kFrames = 108;
  for (auto _ : state) {
    for (int i = 0; i < flows; ++i) game.gold().AddCurrency(5, eng::Vector3(float(i % 5) - 2, 0, 0), {});
    game.engine().RunFrames(kFrames);
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.counters["per_frame"] =
      benchmark::Counter(double(state.iterations() * kFrames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramesWithFlows)->Arg(0)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
