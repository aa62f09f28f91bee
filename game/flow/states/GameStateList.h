#pragma once
// The game's state list: one state object of each of the six classes, in the order the
// machine's states are listed, none of them waiting before it is left.
#include <memory>
#include <vector>

#include "game/flow/states/GameStates.h"

namespace VelkGames::Systems::GameStates {

inline std::vector<std::shared_ptr<BaseGameState>> MakeGameStateList() {
  return {std::make_shared<GameInitialState>(), std::make_shared<GameReadyState>(),
          std::make_shared<GamePlayingState>(), std::make_shared<GamePausedState>(),
          std::make_shared<GameWonState>(),     std::make_shared<GameFailedState>()};
}

}  // namespace VelkGames::Systems::GameStates
