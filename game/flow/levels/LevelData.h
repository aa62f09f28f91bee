#pragma once
// An ordinary puzzle level: the template of its board and its time limit.
#include <optional>

#include "engine/core/Prefab.h"
#include "game/flow/levels/BaseLevel.h"

namespace VelkGames::Systems::Levels::Data {

class LevelData : public BaseLevel {
 public:
  // The board: a template whose root carries the board's outcome watcher, with the blocks,
  // screws and holes below it. An empty template spawns nothing.
  eng::Prefab LevelHandler;
  // Seconds; the level clock's time limit.
  float levelDuration = 0;
  // The level tools' difficulty figure (BoardDifficulty in the rule model), when the
  // catalogue gives one; LevelDifficulty names its band.
  std::optional<double> difficulty;
};

}  // namespace VelkGames::Systems::Levels::Data
