#pragma once
// Frames the main camera on each new board, right after the board spawner has built it, so
// any board size fits the screen.
#include "game/flow/controllers/LevelDataSpawnController.h"

namespace VelkGames::Tavron::Levels {

class BoardCameraFramer final : public Systems::Levels::LevelDataSpawnController {
 public:
  void Spawn(const Systems::Levels::Data::LevelData& data) override;
  void Despawn() override {}
};

}  // namespace VelkGames::Tavron::Levels
