#include "game/app/ColourBlindSystem.h"

#include "game/save/SaveSystem.h"

namespace VelkGames::Systems::Accessibility {

// Out of line, so the system's start-up (which needs the whole save store) is built here.
void ColourBlindSystem::Initialize() { BaseSystem::Initialize(); }

}  // namespace VelkGames::Systems::Accessibility
