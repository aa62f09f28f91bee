#pragma once
// Adds the board's meshes to the game's scene settings: the mesh step joins the level
// system's spawn steps, after the ones the settings already have.
//
//   StartTavron(engine, WithBoardMeshes(TavronSceneSettings(levelsFolder)));
#include "game/flow/gamescenes/GameScenes.h"

namespace VelkGames::Tavron::Board {

Scenes::GameSceneSettings WithBoardMeshes(Scenes::GameSceneSettings settings);

}  // namespace VelkGames::Tavron::Board
