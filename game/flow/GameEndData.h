#pragma once
// How a level ended: handed to the game-state machine by whoever decides the ending (the
// board's outcome watcher, the level clock), kept there as the last ending, and read by the
// failed screen to say why the level was lost. A fresh record is made for every ending.
#include <cstdint>

namespace VelkGames::MatchGame::Commons {

enum class GameEndType : std::int32_t { Won = 0, FailedOutOfSpace = 1, FailedOutOfTime = 2 };

class GameEndData {
 public:
  explicit GameEndData(Commons::GameEndType type) : GameEndType(type) {}

  const Commons::GameEndType GameEndType;
};

}  // namespace VelkGames::MatchGame::Commons
