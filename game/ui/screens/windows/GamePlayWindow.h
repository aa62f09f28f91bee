#pragma once
// The play screen, shown while a level is being played. It draws nothing that could catch a
// finger meant for the board.
#include "game/ui/windows/BaseWindow.h"

namespace VelkGames::Systems::Windows::MainUIWindows {

class GamePlayWindow : public BaseWindow {};

}  // namespace VelkGames::Systems::Windows::MainUIWindows
