#pragma once
// Loads one kind of level: the level system picks the controller a level names and hands it
// the level together with the controller that loaded the level before.
#include <memory>

#include "engine/routine/Routine.h"
#include "game/flow/levels/ILevel.h"

namespace VelkGames::Systems::Levels {

class ILevelController {
 public:
  virtual ~ILevelController() = default;
  // Starts the load and returns at once; the load runs as routines of the controller.
  virtual void LoadLevel(std::shared_ptr<ILevel> level, ILevelController* previousLevelController) = 0;
  // Build and remove the level's content; the caller runs and waits for them.
  virtual eng::Routine LoadLevelAssetsAndConfiguration() = 0;
  virtual eng::Routine UnLoadLevelAssetsAndConfiguration() = 0;
};

}  // namespace VelkGames::Systems::Levels
