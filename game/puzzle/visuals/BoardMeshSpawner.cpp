#include "game/puzzle/visuals/BoardMeshSpawner.h"

#include "engine/core/Find.h"
#include "game/flow/controllers/LevelSpawnManager.h"
#include "engine/render/Camera.h"
#include "game/feedback/CameraSystem.h"
#include "game/framework/Velk.h"
#include "game/puzzle/board/BoardPalette.h"
#include "game/puzzle/visuals/BoardDresser.h"

namespace VelkGames::Tavron::Board {

void BoardMeshSpawner::Spawn(const Systems::Levels::Data::LevelData& /*data*/) {
  auto* spawner = eng::FindObjectOfType<Systems::Levels::LevelSpawnManager>();
  if (eng::GameObject* board = spawner ? spawner->LevelHandler() : nullptr) BoardDresser::Dress(*board, cache_);
  // The calm backdrop of the board's look.
  if (eng::Camera* camera = Systems::Velk::GetSystem<Systems::Cameras::CameraSystem>()->MainCamera())
    camera->setBackgroundColor(BoardPalette::BACKGROUND);
  // The board before is gone by now: what the new one took over stays, the rest goes.
  cache_.DropUnused();
}

}  // namespace VelkGames::Tavron::Board
