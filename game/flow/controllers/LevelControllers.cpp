/*
 * Gives the level controllers the scene they load and builds or clears an ordinary level's
 * content. BaseLevelController awaits the load routine once the scene is reloaded and the unload
 * routine before that. Both use one list of spawners, gathered by whichever runs first.
 */
#include "engine/core/Find.h"
#include "game/app/pools/GamePlayPoolSystem.h"
#include "game/flow/controllers/BonusLevelController.h"
#include "game/flow/controllers/CustomLevelController.h"
#include "game/flow/controllers/DefaultLevelController.h"
#include "game/flow/controllers/LevelControllerTypes.h"
#include "game/framework/TypeRegistry.h"

namespace VelkGames::Systems::Levels {

namespace {

Scenes::SceneReference FirstGameScene(Scenes::SceneSystem* sceneSystem) {
  const auto& gameScenes = sceneSystem->GameScenes();
  // With no game scenes set, an empty reference is returned, since front() on an empty list is
  // undefined.
  return gameScenes.empty() ? Scenes::SceneReference{} : gameScenes.front();
}

}  // namespace

void RegisterLevelControllerTypes() {
  TypeRegistry::Register<DefaultLevelController>();
  TypeRegistry::Register<CustomLevelController>();
  TypeRegistry::Register<BonusLevelController>();
}

Scenes::SceneReference DefaultLevelController::sceneReference() { return FirstGameScene(sceneSystem()); }
Scenes::SceneReference BonusLevelController::sceneReference() { return FirstGameScene(sceneSystem()); }

const std::vector<eng::Ref<LevelDataSpawnController>>& DefaultLevelController::SpawnControllers() {
  // The flag marks the search as done even if it found nothing. Spawners created later are not
  // picked up, and those since destroyed are skipped by the callers' checks.
  if (!spawnControllersGathered) {
    spawnControllersGathered = true;
    for (LevelDataSpawnController* found : eng::FindObjectsOfType<LevelDataSpawnController>())
      spawnControllers.emplace_back(found);
  }
  return spawnControllers;
}

eng::Routine DefaultLevelController::LoadLevelAssetsAndConfiguration() {
  for (const auto& spawner : SpawnControllers())
    if (spawner && currentLevel) spawner->Spawn(*currentLevel);
  co_await eng::NextFrame{};
}

eng::Routine DefaultLevelController::UnLoadLevelAssetsAndConfiguration() {
  for (const auto& spawner : SpawnControllers())
    if (spawner) spawner->Despawn();
  Velk::GetSystem<GamePlayPools::GamePlayPoolSystem>()->DespawnAll();
  co_await eng::NextFrame{};
}

}  // namespace VelkGames::Systems::Levels
