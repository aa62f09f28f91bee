#pragma once
// The level-won screen. Its look, its animation and its next button come with the main game windows.
#include "game/ui/windows/BaseWindow.h"

namespace VelkGames::Systems::Windows::MainUIWindows {

class GameWonWindow : public BaseWindow {};

}  // namespace VelkGames::Systems::Windows::MainUIWindows
