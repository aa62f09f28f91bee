#pragma once
// Plates may be concave (an L of grid cells, a notched polygon), but colliders are convex.
// These split an outline into convex pieces that together cover exactly the plate, so a
// hole in a plate's notch is not taken for covered and a plate does not stop at what only
// its hull would touch.
#include <vector>

#include "game/puzzle/levelfile/LevelFile.h"

namespace VelkGames::Tavron::Board {

bool IsConvex(const Levels::Polygon& outline);

// Rectangles of filled cells: runs along each row, stacked where rows repeat a run.
std::vector<Levels::Polygon> GridPieces(const Levels::PlateGrid& grid);

// A simple counter-clockwise outline as triangles (the outline itself when it is convex).
std::vector<Levels::Polygon> OutlinePieces(const Levels::Polygon& outline);

// The convex pieces of a plate whose shape the validator accepted.
std::vector<Levels::Polygon> PlatePieces(const Levels::LevelPlate& plate);

// Cuts an outline into `count` strips of equal width across its longer side, ordered from
// the low end; a strip that misses the outline comes back empty.
std::vector<Levels::Polygon> SplitIntoStrips(const Levels::Polygon& outline, int count);

}  // namespace VelkGames::Tavron::Board
