#pragma once
// The level-failed screen. Its look, its animation and its retry button come with the main game windows.
#include "game/ui/windows/BaseWindow.h"

namespace VelkGames::Systems::Windows::MainUIWindows {

class GameFailedWindow : public BaseWindow {};

}  // namespace VelkGames::Systems::Windows::MainUIWindows
