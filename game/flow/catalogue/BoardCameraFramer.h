#pragma once
// Frames the main camera on each new board, right after the board spawner has built it, so
// any board size fits the screen, inside the band the interface leaves free (the elements
// marked as reserved areas). It frames again whenever the window changes shape or the
// interface takes other room.
#include "engine/core/Object.h"
#include "engine/ui/ReservedArea.h"
#include "game/flow/controllers/LevelDataSpawnController.h"

namespace VelkGames::Tavron::Levels {

class BoardCameraFramer final : public Systems::Levels::LevelDataSpawnController {
 public:
  void Spawn(const Systems::Levels::Data::LevelData& data) override;
  void Despawn() override {}
  void LateUpdate() override;

 private:
  void Frame();

  eng::Ref<eng::GameObject> board_;
  int width_ = 0, height_ = 0;
  eng::ReservedArea::Margins margins_;
};

}  // namespace VelkGames::Tavron::Levels
