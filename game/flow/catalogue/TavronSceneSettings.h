#pragma once
// The scene settings of the game itself: the catalogue read from a content folder, boards
// framed by the main camera. Tests and tools point it at a folder of their own.
#include <filesystem>

#include "game/flow/gamescenes/GameScenes.h"

namespace VelkGames::Tavron::Scenes {

GameSceneSettings TavronSceneSettings(const std::filesystem::path& levelsFolder);

}  // namespace VelkGames::Tavron::Scenes
