#pragma once
// The level catalogue: its order is the levels' order of play, its index the level number
// the level system counts in.
#include <memory>
#include <vector>

#include "game/flow/levels/BaseLevel.h"

namespace VelkGames::Systems::Levels::Data {

class AllLevels {
 public:
  std::vector<std::shared_ptr<BaseLevel>> Levels;
};

}  // namespace VelkGames::Systems::Levels::Data
