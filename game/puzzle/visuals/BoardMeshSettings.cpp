/*
 * Wraps the settings' spawner hook so that a mesh spawner is created after whatever the earlier
 * hook adds.
 */
#include "game/puzzle/visuals/BoardMeshSettings.h"

#include "engine/core/GameObject.h"
#include "game/puzzle/visuals/BoardMeshSpawner.h"

namespace VelkGames::Tavron::Board {

Scenes::GameSceneSettings WithBoardMeshes(Scenes::GameSceneSettings settings) {
  // The earlier hook, possibly empty, moves into the closure before the assignment replaces it.
  settings.addLevelSpawners = [before = std::move(settings.addLevelSpawners)](eng::Transform& levelSystem) {
    if (before) before(levelSystem);
    eng::GameObject::Create("BoardMeshSpawner", &levelSystem)->AddComponent<BoardMeshSpawner>();
  };
  return settings;
}

}  // namespace VelkGames::Tavron::Board
