#include "game/flow/catalogue/BoardCameraFramer.h"

#include "engine/core/Find.h"
#include "game/feedback/CameraSystem.h"
#include "game/flow/controllers/LevelSpawnManager.h"
#include "game/framework/Velk.h"
#include "game/puzzle/board/BoardCamera.h"

namespace VelkGames::Tavron::Levels {

void BoardCameraFramer::Spawn(const Systems::Levels::Data::LevelData& /*data*/) {
  auto* spawner = eng::FindObjectOfType<Systems::Levels::LevelSpawnManager>();
  eng::GameObject* board = spawner ? spawner->LevelHandler() : nullptr;
  eng::Camera* camera = Systems::Velk::GetSystem<Systems::Cameras::CameraSystem>()->MainCamera();
  if (board && camera) Board::BoardCamera::Frame(*camera, *board);
}

}  // namespace VelkGames::Tavron::Levels
