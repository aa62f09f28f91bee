#pragma once
// The bar under the board with the player's helping hands: the undo and hint buttons with
// their prices, and the hint's rings over the board.
#include "engine/core/Prefab.h"

namespace VelkGames::Tavron::Help {

eng::Prefab HelpBarTemplate();

}  // namespace VelkGames::Tavron::Help
