/*
 * Puts a copy of the level's board into the scene and takes it out again; Spawn overwrites the
 * kept reference, so Despawn must come between two spawns.
 */
#include "game/flow/controllers/LevelSpawnManager.h"

#include "engine/core/Prefab.h"

namespace VelkGames::Systems::Levels {

void LevelSpawnManager::Spawn(const Data::LevelData& data) {
  if (!data.LevelHandler.valid()) return;
  levelHandler = eng::Instantiate(data.LevelHandler, eng::Vector3(0), eng::Quaternion(1, 0, 0, 0), nullptr);
}

void LevelSpawnManager::Despawn() {
  if (eng::GameObject* board = levelHandler.get()) eng::DestroyImmediate(board);
  levelHandler.reset();
}

}  // namespace VelkGames::Systems::Levels
