#pragma once
// Loads ordinary puzzle levels: the level scene is reloaded, then every level-data spawn
// controller in the loaded scenes builds its part of the level (the board).
#include <vector>

#include "game/flow/controllers/BaseLevelController.h"
#include "game/flow/controllers/LevelDataSpawnController.h"
#include "game/flow/levels/LevelData.h"

namespace VelkGames::Systems::Levels {

class DefaultLevelController : public BaseLevelController<Data::LevelData> {
 public:
  eng::Routine LoadLevelAssetsAndConfiguration() override;
  // Removes the content, returns every pooled object, then waits a frame.
  eng::Routine UnLoadLevelAssetsAndConfiguration() override;

 protected:
  // The first game scene: the level scene.
  Scenes::SceneReference sceneReference() override;

 private:
  // Gathered once, at the first load or unload, and kept.
  const std::vector<eng::Ref<LevelDataSpawnController>>& SpawnControllers();

  std::vector<eng::Ref<LevelDataSpawnController>> spawnControllers;
  bool spawnControllersGathered = false;
};

}  // namespace VelkGames::Systems::Levels
