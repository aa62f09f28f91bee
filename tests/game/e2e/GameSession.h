#pragma once
// The whole game on the headless backend, booted from a persistent folder of its own with a
// catalogue of boards written by the test, and played only through screen taps and frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIRaycaster.h"
#include "game/feedback/CameraSystem.h"
#include "game/flow/catalogue/TavronGame.h"
#include "game/flow/catalogue/TavronSceneSettings.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/flow/scenes/LoadingWindow.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/framework/Velk.h"
#include "game/puzzle/LevelHandler.h"
#include "game/puzzle/board/BoardIndex.h"
#include "game/puzzle/screws/Slot.h"
#include "game/ui/windows/WindowSystem.h"
#include "tests/game/e2e/Boards.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace e2e_test {

using flow_test::EventRecorder;
using flow_test::Journal;
using flow_test::LogRecorder;
using flow_test::TempFolder;
using VelkGames::Systems::Velk;

// One board file of the catalogue: its file name, its text ("%ID%" becomes the name's stem).
struct BoardFile {
  std::string file;
  const char* text;
};

class GameSession : public ::testing::Test {
 protected:
  GameSession() {
    eng::Application::SetPersistentDataPath(persistent.path());
    eng::PlayerPrefs::ResetForTests();
    eng::Screen::SetSize(1080, 1920);
    eng::Log::SetFilterLogType(eng::LogType::Warning);  // before the catalogue is read
    Journal().clear();
  }

  // Writes the boards and the catalogue that lists them in this order.
  void WriteCatalogue(const std::vector<BoardFile>& boards) {
    std::string list;
    for (const BoardFile& board : boards) {
      std::string text = board.text;
      const std::string id = std::filesystem::path(board.file).stem().string();
      for (auto at = text.find("%ID%"); at != std::string::npos; at = text.find("%ID%")) text.replace(at, 4, id);
      Write(content.path() / board.file, text);
      list += (list.empty() ? "\"" : ", \"") + board.file + "\"";
    }
    Write(content.path() / "catalogue.json", "{ \"levels\": [" + list + "] }");
  }
  // `count` winnable boards named level-00.json, level-01.json, ...
  void WriteTwoTapCatalogue(int count) {
    std::vector<BoardFile> boards;
    for (int i = 0; i < count; ++i) boards.push_back({Name(i), kTwoTapBoard});
    WriteCatalogue(boards);
  }
  static std::string Name(int index) { return "level-" + std::string(index < 10 ? "0" : "") + std::to_string(index) + ".json"; }

  void Start() {
    auto settings = VelkGames::Tavron::Scenes::TavronSceneSettings(content.path());
    settings.appSettings = VelkGames::Systems::App::AppSettings(VelkGames::Systems::App::AppQuality::High,
                                                                VelkGames::Systems::Save::SaveFormat::JSON,
                                                                eng::LogType::Warning);
    VelkGames::Tavron::StartTavron(engine, std::move(settings));
    levels = Velk::FindRegistered<VelkGames::Systems::Levels::LevelSystem>();
    states = Velk::FindRegistered<VelkGames::Systems::GameStates::GameStateSystem>();
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(states, nullptr);
  }

  VelkGames::Systems::Scenes::LoadingWindow* LoadingWindow() {
    return Velk::GetSystem<VelkGames::Systems::Windows::WindowSystem>()->Get<VelkGames::Systems::Scenes::LoadingWindow>();
  }
  // The level is shown and takes touches: loaded, and the loading window gone.
  bool LevelShown() {
    auto* window = LoadingWindow();
    return Board() && window && !window->IsAppearing() && !window->IsDisappearing() && !window->Group()->blocksRaycasts();
  }
  void RunUntilLevelShown(int maxFrames = 300) {
    ASSERT_TRUE(engine.RunUntil([&] { return LevelShown(); }, maxFrames)) << "the level never showed";
  }

  static VelkGames::Tavron::LevelHandler* Board() { return eng::FindObjectOfType<VelkGames::Tavron::LevelHandler>(); }
  static std::string BoardId() {
    auto* board = Board();
    return board ? board->gameObject()->name() : "";
  }

  // A finger down on the hole's screen position, lifted a frame later.
  void TapHole(const std::string& hole) {
    auto* index = Board() ? Board()->GetComponent<VelkGames::Tavron::Board::BoardIndex>() : nullptr;
    ASSERT_NE(index, nullptr);
    auto* slot = index->FindSlot(hole);
    ASSERT_NE(slot, nullptr) << "no hole " << hole;
    eng::Camera* camera = Velk::GetSystem<VelkGames::Systems::Cameras::CameraSystem>()->MainCamera();
    ASSERT_NE(camera, nullptr);
    const eng::Vector2 screen(camera->WorldToScreenPoint(slot->transform()->position()));
    // A player waits until nothing of the interface (the start-up loading screen, say)
    // covers the hole before tapping it.
    ASSERT_TRUE(engine.RunUntil([&] { return !eng::UIRaycaster::IsPointerOverUI(screen); }, 600))
        << "the interface still covers hole " << hole;
    Touch(screen);
  }
  void Touch(eng::Vector2 at) {
    backend.Inject({eng::InputEvent::Kind::Down, 0, at, true});
    engine.Frame();
    backend.Inject({eng::InputEvent::Kind::Up, 0, at, true});
    engine.Frame();
  }

  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }

  TempFolder persistent;
  TempFolder content;
  LogRecorder log;
  eng::HeadlessBackend backend{1.0 / 60.0};
  eng::Engine engine{backend};
  VelkGames::Systems::Levels::LevelSystem* levels = nullptr;
  VelkGames::Systems::GameStates::GameStateSystem* states = nullptr;
};

}  // namespace e2e_test
