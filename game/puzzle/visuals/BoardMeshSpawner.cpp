#include "game/puzzle/visuals/BoardMeshSpawner.h"

#include "engine/core/Find.h"
#include "game/flow/controllers/LevelSpawnManager.h"
#include "game/puzzle/visuals/BoardDresser.h"

namespace VelkGames::Tavron::Board {

void BoardMeshSpawner::Spawn(const Systems::Levels::Data::LevelData& /*data*/) {
  cache_.DropUnused();
  auto* spawner = eng::FindObjectOfType<Systems::Levels::LevelSpawnManager>();
  if (eng::GameObject* board = spawner ? spawner->LevelHandler() : nullptr) BoardDresser::Dress(*board, cache_);
}

}  // namespace VelkGames::Tavron::Board
