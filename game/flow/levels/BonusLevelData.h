#pragma once
// A bonus level: nothing of its own; its controller loads the level scene and builds nothing.
#include "game/flow/levels/BaseLevel.h"

namespace VelkGames::Systems::Levels::Data {

class BonusLevelData : public BaseLevel {
 public:
  BonusLevelData();
};

}  // namespace VelkGames::Systems::Levels::Data
