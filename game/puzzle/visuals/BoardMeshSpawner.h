#pragma once
// The level load's step that dresses each new board with meshes, right after the board
// spawner has built it. It keeps one mesh cache for the whole run, so the boards of later
// levels reuse the shapes of the one before; shapes the new board does not use are let go.
#include "game/flow/controllers/LevelDataSpawnController.h"
#include "game/puzzle/visuals/BoardMeshCache.h"

namespace VelkGames::Tavron::Board {

class BoardMeshSpawner final : public Systems::Levels::LevelDataSpawnController {
 public:
  void Spawn(const Systems::Levels::Data::LevelData& data) override;
  void Despawn() override {}

  const BoardMeshCache& cache() const { return cache_; }

 private:
  BoardMeshCache cache_;
};

}  // namespace VelkGames::Tavron::Board
