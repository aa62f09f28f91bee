#pragma once
// A default level controller of a class of its own, for levels that want a controller apart.
#include "game/flow/controllers/DefaultLevelController.h"

namespace VelkGames::Systems::Levels {

class CustomLevelController final : public DefaultLevelController {};

}  // namespace VelkGames::Systems::Levels
