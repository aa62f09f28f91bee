#pragma once
// Templates of the panels shown over the board while a level is ready and played. They are
// not windows: they stay switched on for the whole run, so they hear every level load.
#include "engine/core/Prefab.h"

namespace VelkGames::UI::Templates {

// The top bar: the restart button on the left, the level number in the middle and the level
// clock on the right, inside the safe area.
eng::Prefab LevelHudTemplate();
// The coin counter at the top right, under the level clock, on a canvas of its own that draws
// over the won and failed screens, so a level's reward is seen flying into it.
eng::Prefab CoinHudTemplate();
// A small panel with the combo multiplier and its window's bar. This game never raises the
// combo, so the level HUD leaves it out; a game mode that scores combos can add it.
eng::Prefab ComboPanelTemplate();
// A small panel with the star count and the star that flown stars land on. This game gives
// no stars, so the level HUD leaves it out too.
eng::Prefab StarPanelTemplate();

}  // namespace VelkGames::UI::Templates
