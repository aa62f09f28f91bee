/*
 * Boots the game's real start scene with a generated catalogue and keeps pointers to the level and
 * game-state systems for the tests. MarkedCatalogue builds levels whose prefabs attach a
 * BoardMarker, StartGame hands that catalogue to the scene settings, and a loaded board can then
 * be found through Board or counted through the static BoardMarker::alive. StartGame has to run
 * first, because both system pointers are null until then.
 */
#pragma once
// The game's own scenes on the headless backend, with a catalogue of plain test levels whose
// boards are a root object carrying a BoardMarker, so loads and unloads can be counted.
#include <memory>
#include <string>

#include "engine/base/Time.h"
#include "engine/platform/Screen.h"
#include "game/flow/gamescenes/GameScenes.h"
#include "game/flow/levels/BonusLevelData.h"
#include "game/flow/levels/LevelData.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/flow/scenes/LoadingWindow.h"
#include "game/flow/states/GameStateSystem.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace flow_test {

class BoardMarker final : public eng::Component {
 public:
  std::string levelId;
  // Follows construction and destruction, so a board counts until its component is really
  // destroyed: one load gives 1, and its unload returns to 0.
  static inline int alive = 0;
  BoardMarker() { ++alive; }
  ~BoardMarker() override { --alive; }
};

inline std::shared_ptr<VelkGames::Systems::Levels::Data::LevelData> MarkedLevel(const std::string& id) {
  auto level = std::make_shared<VelkGames::Systems::Levels::Data::LevelData>();
  level->ID(id);
  level->levelDuration = 30;
  // The id is captured by value because the prefab builds its root later, when the caller's string
  // may be gone.
  level->LevelHandler = eng::Prefab{id, [id](eng::GameObject& root) { root.AddComponent<BoardMarker>()->levelId = id; }};
  return level;
}

// Ids count from zero, so 3 entries give level-0 to level-2, and 0 gives an empty catalogue.
inline std::shared_ptr<VelkGames::Systems::Levels::Data::AllLevels> MarkedCatalogue(int entries) {
  auto catalogue = std::make_shared<VelkGames::Systems::Levels::Data::AllLevels>();
  for (int i = 0; i < entries; ++i) catalogue->Levels.push_back(MarkedLevel("level-" + std::to_string(i)));
  return catalogue;
}

class GameRigTest : public FlowTest {
 protected:
  GameRigTest() { eng::Screen::SetSize(1080, 1920); }

  void StartGame(std::shared_ptr<VelkGames::Systems::Levels::Data::AllLevels> catalogue) {
    VelkGames::Tavron::Scenes::GameSceneSettings settings;
    // Each call returns the same shared catalogue and leaves its string argument untouched.
    settings.catalogue = [catalogue](std::string&) { return catalogue; };
    settings.appSettings = AppSettings(AppQuality::High, SaveFormat::JSON, eng::LogType::Warning);
    settings.periodicSave = false;
    // The scenes must be registered before START_SCENE can be loaded, and settings is moved from
    // here.
    VelkGames::Tavron::Scenes::RegisterGameScenes(engine.Scenes(), std::move(settings));
    engine.Scenes().LoadScene(VelkGames::Tavron::Scenes::START_SCENE);
    levels = Velk::FindRegistered<VelkGames::Systems::Levels::LevelSystem>();
    states = Velk::FindRegistered<VelkGames::Systems::GameStates::GameStateSystem>();
  }

  VelkGames::Systems::Scenes::LoadingWindow* LoadingWindow() {
    return Velk::GetSystem<WindowSystem>()->Get<VelkGames::Systems::Scenes::LoadingWindow>();
  }
  // The board of the level loaded last, or null.
  static BoardMarker* Board() { return eng::FindObjectOfType<BoardMarker>(); }

  VelkGames::Systems::Levels::LevelSystem* levels = nullptr;
  VelkGames::Systems::GameStates::GameStateSystem* states = nullptr;
};

}  // namespace flow_test
