#pragma once
// The bar under the board with the player's helping hands: the undo button and its price.
#include "engine/core/Prefab.h"

namespace VelkGames::Tavron::Help {

eng::Prefab HelpBarTemplate();

}  // namespace VelkGames::Tavron::Help
