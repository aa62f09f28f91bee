#include "game/flow/levels/LevelSystem.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/framework/events/EventManager.h"
#include "game/save/SavedMembers.h"

namespace VelkGames::Systems::Levels {

using EventSystem::EventManager;
using GameStates::Events::GameWonEvent;

void LevelSystem::SetDefaults() {
  BaseSystem::SetDefaults();
  currentLevelNumber = 1;
  highestLevelNumber = 1;
}

void LevelSystem::DeclareSaved(Save::SavedMembers& saved) {
  saved.SavedAs("Velk.Level.CurrentLevelNumber", currentLevelNumber);
  saved.SavedAs("Velk.Level.HighestLevelNumber", highestLevelNumber);
}

void LevelSystem::Initialize() {
  BaseSystem::Initialize();
  EventManager::RegisterHandler<GameWonEvent>(this, &LevelSystem::OnGameWonEvent);
}

void LevelSystem::DeInitialize() {
  StopAllCoroutines();
  EventManager::UnregisterHandler<GameWonEvent>(this, &LevelSystem::OnGameWonEvent);
  BaseSystem::DeInitialize();
}

LevelSystem::~LevelSystem() { EventManager::UnregisterHandler<GameWonEvent>(this, &LevelSystem::OnGameWonEvent); }

void LevelSystem::OnGameWonEvent(const GameWonEvent& /*e*/) { IncreaseLevel(); }

void LevelSystem::IncreaseLevel() {
  const auto count = static_cast<std::int64_t>(LevelCount());
  if (currentLevelNumber < count - 1) ++currentLevelNumber;
  else currentLevelNumber = LOOP_LEVEL_INDEX;
  ++highestLevelNumber;
}

void LevelSystem::SetLevelIndex(std::int32_t levelIndex) {
  currentLevelNumber = levelIndex;
  highestLevelNumber = levelIndex;
}

void LevelSystem::SetCurrentLevelNumberViaID(const std::string& levelId) {
  currentLevelNumber = -1;
  if (!allLeves) return;
  for (std::size_t i = 0; i < allLeves->Levels.size(); ++i) {
    const auto& level = allLeves->Levels[i];
    if (level && level->ID() == levelId) {
      currentLevelNumber = static_cast<std::int32_t>(i);
      return;
    }
  }
}

void LevelSystem::SetLevel() {
  const auto count = static_cast<std::int64_t>(LevelCount());
  if (!allLeves || currentLevelNumber < 0 || currentLevelNumber >= count) {
    eng::Log::Error(OUT_OF_INDEX_MESSAGE);
    currentLevelNumber = LOOP_LEVEL_INDEX;
  }
  // A catalogue of LOOP_LEVEL_INDEX entries or fewer has no fallback entry: nothing is chosen
  // rather than reading past its end.
  currentLevel = currentLevelNumber < count ? std::shared_ptr<ILevel>(allLeves->Levels[static_cast<std::size_t>(currentLevelNumber)])
                                            : nullptr;
}

const std::vector<LevelSystem::ControllerEntry>& LevelSystem::LevelControllers() {
  if (!controllersGathered) {
    controllersGathered = true;
    for (ILevelController* controller : gameObject()->GetComponentsInChildren<ILevelController>()) {
      if (auto* component = dynamic_cast<eng::Component*>(controller))
        levelControllers.push_back({eng::Ref<eng::Component>(component), controller});
    }
  }
  return levelControllers;
}

ILevelController* LevelSystem::FindController(const TypeTag* controllerType) {
  if (!controllerType) return nullptr;
  for (const ControllerEntry& entry : LevelControllers())
    if (entry.component && std::type_index(typeid(*entry.controller)) == controllerType->type) return entry.controller;
  return nullptr;
}

ILevelController* LevelSystem::CurrentLevelController() const {
  return currentLevelController.component ? currentLevelController.controller : nullptr;
}

void LevelSystem::ConfigureAndLoadLevel() {
  SetLevel();
  previousLevelController = currentLevelController;
  ILevelController* chosen = FindController(currentLevel ? currentLevel->LevelControllerType() : nullptr);
  currentLevelController = {eng::Ref<eng::Component>(dynamic_cast<eng::Component*>(chosen)), chosen};
  if (!chosen) return;
  chosen->LoadLevel(currentLevel, previousLevelController.component ? previousLevelController.controller : nullptr);
}

void LevelSystem::LevelUnLoaded() { Events::LevelUnloadedEvent::Create()->Send(); }

}  // namespace VelkGames::Systems::Levels
