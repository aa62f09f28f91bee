#pragma once
// Turns a level file that passed the validator into the template of its board: a root with
// the outcome watcher and the name index, the plates (blocks with their holes), the board's
// own holes, the screws, ropes, ice and exits, each with the data a renderer draws it by.
//
//   LevelFileResult file = LoadLevelFile(path);
//   if (file.ok()) level.LevelHandler = BuildBoardPrefab(*file.level);
//
// The board lies in the x-y plane; plates and ice stand at small negative z in front of it,
// towards a camera that looks along +z. Holes keep the names the file gave them.
#include <memory>

#include "engine/core/Prefab.h"
#include "game/puzzle/levelfile/LevelFile.h"

namespace VelkGames::Tavron::Board {

// The template keeps its own copy of the level.
eng::Prefab BuildBoardPrefab(Levels::LevelFile level);

// Fills `root` with the board of `level` (what the template's build does).
void BuildBoard(eng::GameObject& root, const Levels::LevelFile& level);

}  // namespace VelkGames::Tavron::Board
