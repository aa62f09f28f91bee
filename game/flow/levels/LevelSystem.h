#pragma once
// The level catalogue, the player's place in it and the loads of levels. The current level
// number is the catalogue index of the level to load; the highest level number is the
// player's level count, shown as the level number. A win moves both on by one; after the
// catalogue's last entry play goes back to LOOP_LEVEL_INDEX. The loading itself is done by
// the level controller the level names, found among this system's object and its children.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/flow/levels/AllLevels.h"
#include "game/flow/levels/ILevelController.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/flow/states/GameStateEvents.h"
#include "game/framework/BaseSystem.h"

namespace VelkGames::Systems::Levels {

class LevelSystem : public BaseSystem<LevelSystem> {
 public:
  static constexpr std::int32_t LOOP_LEVEL_INDEX = 10;
  static constexpr const char* OUT_OF_INDEX_MESSAGE = "CurrentLevel number is out of index of AllLevels.";

  // Editor setting: the catalogue (none means no level can be loaded).
  std::shared_ptr<Data::AllLevels> allLeves;
  // Why there is no catalogue, when it could not be read; shown to the player.
  std::string catalogueProblem;

  int executionOrder() const override { return -10; }

  const std::shared_ptr<Data::AllLevels>& AllLevels() const { return allLeves; }
  std::int32_t CurrentLevelNumber() const { return currentLevelNumber; }
  void CurrentLevelNumber(std::int32_t value) { currentLevelNumber = value; }
  std::int32_t HighestLevelNumber() const { return highestLevelNumber; }
  const std::shared_ptr<ILevel>& CurrentLevel() const { return currentLevel; }
  ILevelController* CurrentLevelController() const;

  // Moves on one level: the next index, or LOOP_LEVEL_INDEX after the last entry; the level
  // count always goes up by one. Runs on every won game.
  void IncreaseLevel();
  void SetLevelIndex(std::int32_t levelIndex);
  // The index of the first entry with that id, or -1 (the next load then falls back).
  void SetCurrentLevelNumberViaID(const std::string& levelId);
  // Chooses the level and its controller and starts the load; returns at once. When no level
  // can be chosen, LevelsUnavailableEvent says why and the level numbers stay as they were.
  void ConfigureAndLoadLevel();
  // From the start of a load until its level is announced. The board on screen meanwhile is
  // the old one, and how it ends no longer counts.
  bool IsLevelLoading() const { return levelLoading; }

  // Called by the controllers when a level is fully loaded, and when the previous level's
  // content is gone.
  template <class T>
  void LevelLoaded(std::shared_ptr<T> level, std::shared_ptr<void> levelRef) {
    levelLoading = false;
    Events::LevelLoadedEvent::Create(std::move(level), std::move(levelRef))->Send();
  }
  void LevelUnLoaded();

  void Initialize() override;
  void DeInitialize() override;
  // A system destroyed at shutdown is not de-initialized; no event may reach it afterwards.
  ~LevelSystem() override;
  void DeclareSaved(Save::SavedMembers& saved) override;

 protected:
  void SetDefaults() override;
  // The level-choice step of ConfigureAndLoadLevel.
  virtual void SetLevel();

 private:
  // A controller, held weakly: its object may go before the system does.
  struct ControllerEntry {
    eng::Ref<eng::Component> component;
    ILevelController* controller;
  };

  const std::vector<ControllerEntry>& LevelControllers();
  ILevelController* FindController(const TypeTag* controllerType);
  std::size_t LevelCount() const { return allLeves ? allLeves->Levels.size() : 0; }
  // The index the win rule moves on to from `index`.
  std::int32_t NextIndex(std::int32_t index) const;
  // Passes over entries that could not be read, from the current number on; false (with the
  // number as it was) when none of them can be played.
  bool SkipUnreadableEntries();
  void ReportUnavailable(const std::string& why);
  void OnGameWonEvent(const GameStates::Events::GameWonEvent& e);
  // Whoever announces a level (a controller, a tool driving the board), the load is over.
  void OnLevelLoadedEvent(const Events::LevelLoadedEvent& e);

  std::int32_t currentLevelNumber = 1;
  std::int32_t highestLevelNumber = 1;
  std::vector<ControllerEntry> levelControllers;
  bool controllersGathered = false;
  ControllerEntry currentLevelController{};
  ControllerEntry previousLevelController{};
  std::shared_ptr<ILevel> currentLevel;
  bool levelLoading = false;
};

}  // namespace VelkGames::Systems::Levels
