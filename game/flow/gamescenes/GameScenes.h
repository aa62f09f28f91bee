#pragma once
// The game's scenes, registered in the engine's build list:
//
//   "Scenes/Start.scene"  the host and the systems, in their execution order, the level
//                         controllers and the board spawner under the level system, the
//                         sound, music and vibration systems with the game's music, and the
//                         two cameras (tagged "MAINCamera" and "UICamera")
//   "Scenes/UI.scene"     the interface that stays for the whole run: the loading window;
//                         loaded by the scene system at start-up
//   "Scenes/Level.scene"  the board's sounds and haptic taps; every level load reloads it and
//                         the board is built in it
//
// The game starts by loading the start scene. What differs between the game, its tests
// and its tools (the catalogue, the save settings) comes in GameSceneSettings.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/app/AppSettings.h"
#include "game/flow/levels/AllLevels.h"
#include "game/flow/states/GameStates.h"
#include "game/ui/windows/WindowTemplate.h"

namespace VelkGames::Tavron::Scenes {

inline constexpr const char* START_SCENE = "Scenes/Start.scene";
inline constexpr const char* UI_SCENE = "Scenes/UI.scene";
inline constexpr const char* LEVEL_SCENE = "Scenes/Level.scene";

struct GameSceneSettings {
  // The level catalogue; asked for when the start scene is built, so every start of the
  // game reads it afresh. When it cannot be read it gives none and says why in `problem`.
  std::function<std::shared_ptr<Systems::Levels::Data::AllLevels>(std::string& problem)> catalogue;
  Systems::App::AppSettings appSettings;
  // The save store's write every 90 seconds of game time.
  bool periodicSave = true;
  bool useHistoryForInitialState = false;
  // What the ready state shows on the first level; the swipe hand tutorial while unset.
  std::function<void()> firstLevelTutorial;
  // Adds the game's own level-data spawn controllers under the level system's object, after
  // the board spawner (they are called in that order on every level load).
  std::function<void(eng::Transform& levelSystem)> addLevelSpawners;
  // Puts the game's own objects into the level scene each time it is built (the board input).
  std::function<void()> fillLevelScene;
  // Templates added to the game's own window templates.
  std::vector<Systems::Windows::WindowTemplate> windowTemplates;
};

void RegisterGameScenes(eng::SceneManager& scenes, GameSceneSettings settings);

// The window templates of the game's screens.
std::vector<Systems::Windows::WindowTemplate> GameWindowTemplates();

}  // namespace VelkGames::Tavron::Scenes
