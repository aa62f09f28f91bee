#pragma once
// What the board builder needs to know about a plate's place and path on the board.

#include "game/puzzle/levelfile/LevelFile.h"
#include "game/puzzle/levelfile/Polygon2D.h"

#include <optional>

namespace VelkGames::Tavron::Levels {

// Points this close to a plate's edge count as on the plate.
inline constexpr float ON_PLATE_TOLERANCE = 0.001f;
// A plate must reach this far into an exit volume for the exit to take it; one that only
// grazes an exit's edge slides past it.
inline constexpr float EXIT_OVERLAP = 0.001f;

// The plate's outline in board space, counter-clockwise; empty when its shape is not valid
// (the validator names the fault).
Polygon PlateOutline(const LevelPlate& plate);

bool PlateContains(const LevelPlate& plate, BoardPoint point);

// How far back and ahead of the board's origin the plate reaches along its own direction.
Span PlateExtentAlongDirection(const LevelPlate& plate);

// How far the plate must slide along its direction until no part of it lies over the board.
float SlideDistanceToClear(const LevelPlate& plate, const BoardSize& board);

// Whether the plate, sliding along its direction from where it starts, enters the exit.
bool SlidesIntoExit(const LevelPlate& plate, const LevelExit& exit);
bool SlidesIntoExit(const Polygon& plateOutline, BoardPoint direction, const LevelExit& exit);
// Whether the plate already lies in the exit before it moves.
bool StartsInExit(const LevelPlate& plate, const LevelExit& exit);
bool StartsInExit(const Polygon& plateOutline, const LevelExit& exit);

}  // namespace VelkGames::Tavron::Levels
