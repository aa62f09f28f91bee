#pragma once
// GameWonWindow lives with the other main game windows in game/ui/screens/windows/; this path
// stays for the code that includes it from here.
#include "game/ui/screens/windows/GameWonWindow.h"
