#pragma once
// What the puzzle tests share: the game's own systems booted on the headless engine (host,
// save store, game-state machine with its screens, cameras, touch input), physics and the
// touch layer installed, a portrait screen, and a board built from a JSON text through the
// real parser and builder. Taps go in as pointer events at the screen point of a named hole,
// through the camera, the touch layer, the input system and the board input.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Time.h"
#include "engine/core/Prefab.h"
#include "engine/input/TouchLayer.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/feedback/CameraSystem.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/flow/states/GameStateList.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/input/InputSystem.h"
#include "game/puzzle/LevelHandler.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/blocks/BlockOutEvent.h"
#include "game/puzzle/board/BoardBuilder.h"
#include "game/puzzle/board/BoardCamera.h"
#include "game/puzzle/board/BoardIndex.h"
#include "game/puzzle/input/InputHandler.h"
#include "game/puzzle/levelfile/LevelFileParser.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/ScrewEvents.h"
#include "game/puzzle/screws/Slot.h"
#include "game/ui/mainwindows/GameFailedWindow.h"
#include "game/ui/mainwindows/GamePlayWindow.h"
#include "game/ui/mainwindows/GameWonWindow.h"
#include "game/ui/mainwindows/MainMenuWindow.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace puzzle_test {

using flow_test::EventRecorder;
using flow_test::Journal;
using VelkGames::MatchGame::Commons::GameEndType;
using VelkGames::Systems::Velk;
using VelkGames::Systems::GameStates::GameStateSystem;
using VelkGames::Tavron::LevelHandler;
using VelkGames::Tavron::Blocks::Block;
using VelkGames::Tavron::Blocks::BlockOutEvent;
using VelkGames::Tavron::Board::BoardIndex;
using VelkGames::Tavron::Inputts::InputHandler;
using VelkGames::Tavron::Screws::Screw;
using VelkGames::Tavron::Screws::ScrewRemovedEvent;
using VelkGames::Tavron::Screws::ScrewReturnSlotEvent;
using VelkGames::Tavron::Screws::ScrewSetToSlotEvent;
using VelkGames::Tavron::Screws::ScrewUpEvent;
using VelkGames::Tavron::Screws::Slot;

inline constexpr int kScreenWidth = 1080;
inline constexpr int kScreenHeight = 1920;

class BoardTest : public flow_test::FlowTest {
 protected:
  BoardTest() {
    eng::Screen::SetSize(kScreenWidth, kScreenHeight);
    eng::PhysicsModule::Install(engine);
    eng::TouchLayer::Install(engine);
    Boot([] {
      auto* states = eng::GameObject::Create("GameStateSystem")->AddComponent<GameStateSystem>();
      states->gameStates = VelkGames::Systems::GameStates::MakeGameStateList();
      using namespace VelkGames::Systems::Windows::MainUIWindows;
      AddWindowSystem<MainMenuWindow, GamePlayWindow, GameWonWindow, GameFailedWindow>();
      auto* camera = eng::GameObject::Create("Main Camera");
      camera->setTag(VelkGames::Systems::Cameras::CameraSystem::MAIN_CAMERA_TAG);
      camera->AddComponent<eng::Camera>();
    });
    machine = Velk::FindRegistered<GameStateSystem>();
    Velk::GetSystem<VelkGames::Systems::Input::InputSystem>();
    engine.Frame();
  }

  // Parses and builds the board, frames the camera on it, and starts the level as the level
  // system would: LevelLoadedEvent switches touch input on. One frame runs, so the holes have
  // been through a physics step.
  void Load(const std::string& json) {
    const auto parsed = VelkGames::Tavron::Levels::ParseLevelFile(json, "board.json");
    ASSERT_TRUE(parsed.ok()) << (parsed.errors.empty() ? "" : parsed.errors.front().ToString());
    board = eng::Instantiate(VelkGames::Tavron::Board::BuildBoardPrefab(*parsed.level));
    ASSERT_NE(board, nullptr);
    index = board->GetComponent<BoardIndex>();
    handler = board->GetComponent<LevelHandler>();
    camera = Velk::GetSystem<VelkGames::Systems::Cameras::CameraSystem>()->MainCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(VelkGames::Tavron::Board::BoardCamera::Frame(*camera, *board));
    input = eng::GameObject::Create("Board Input")->AddComponent<InputHandler>();
    VelkGames::Systems::Levels::Events::LevelLoadedEvent::Create(nullptr)->Send();
    RunFrames(2);
  }

  Slot* SlotNamed(const std::string& name) const {
    Slot* slot = index->FindSlot(name);
    EXPECT_NE(slot, nullptr) << "no hole " << name;
    return slot;
  }
  Screw* ScrewNamed(const std::string& name) const {
    Screw* screw = index->FindScrew(name);
    EXPECT_NE(screw, nullptr) << "no screw " << name;
    return screw;
  }
  Block* BlockNamed(const std::string& name) const {
    Block* block = index->FindBlock(name);
    EXPECT_NE(block, nullptr) << "no plate " << name;
    return block;
  }
  std::string HoleOf(const std::string& screw) const {
    Slot* slot = ScrewNamed(screw)->Slot();
    return slot ? slot->gameObject()->name() : "";
  }

  // A finger touches and lifts at the screen point of a world position, within one frame.
  void TapWorld(const eng::Vector3& world) {
    const eng::Vector3 screen = camera->WorldToScreenPoint(world);
    backend.Inject({eng::InputEvent::Kind::Down, 0, {screen.x, screen.y}});
    backend.Inject({eng::InputEvent::Kind::Up, 0, {screen.x, screen.y}});
    engine.Frame();
  }
  void Tap(const std::string& hole) {
    Slot* slot = SlotNamed(hole);
    ASSERT_NE(slot, nullptr);
    TapWorld(slot->transform()->position());
  }
  // Lift `screw` from wherever it is and drive it into `hole`, waiting for the animations.
  void Move(const std::string& screw, const std::string& hole) {
    Tap(HoleOf(screw));
    RunSeconds(0.4);
    Tap(hole);
    RunSeconds(0.4);
  }

  void RunFrames(int frames) { engine.RunFrames(frames); }
  void RunSeconds(double seconds) {
    const double until = eng::Time::time() + seconds;
    while (eng::Time::time() < until - 1e-9) engine.Frame();
  }
  // Runs until `done` holds; false when `seconds` of game time went by first.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double until = eng::Time::time() + seconds;
    while (!done()) {
      if (eng::Time::time() >= until) return false;
      engine.Frame();
    }
    return true;
  }

  GameStateSystem* machine = nullptr;
  eng::GameObject* board = nullptr;
  BoardIndex* index = nullptr;
  LevelHandler* handler = nullptr;
  eng::Camera* camera = nullptr;
  InputHandler* input = nullptr;
  EventRecorder<ScrewUpEvent> ups{"up"};
  EventRecorder<ScrewReturnSlotEvent> returns{"return"};
  EventRecorder<ScrewSetToSlotEvent> sets{"set"};
  EventRecorder<ScrewRemovedEvent> removals{"removed"};
  EventRecorder<BlockOutEvent> outs{"out"};
};

}  // namespace puzzle_test
