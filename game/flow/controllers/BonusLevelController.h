#pragma once
// Loads bonus levels: the level scene is reloaded and nothing is built in it.
#include "game/flow/controllers/BaseLevelController.h"
#include "game/flow/levels/BonusLevelData.h"

namespace VelkGames::Systems::Levels {

class BonusLevelController final : public BaseLevelController<Data::BonusLevelData> {
 protected:
  Scenes::SceneReference sceneReference() override;
};

}  // namespace VelkGames::Systems::Levels
