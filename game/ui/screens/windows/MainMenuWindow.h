#pragma once
// The main menu, shown while the game is in its initial state. Its look and its play
// button are content of its template.
#include "game/ui/windows/BaseWindow.h"

namespace VelkGames::Systems::Windows::MainUIWindows {

class MainMenuWindow : public BaseWindow {};

}  // namespace VelkGames::Systems::Windows::MainUIWindows
