#pragma once
// Bounds that a hand-written board stays far inside. Anything beyond them is refused with a
// message, so a damaged or hostile file cannot make loading slow or the numbers overflow.

#include <cstddef>

namespace VelkGames::Tavron::Levels {

inline constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;
inline constexpr double MAX_MAGNITUDE = 100000.0;  // for every number in the file
inline constexpr std::size_t MAX_ENTRIES = 256;    // holes, plates, screws, ropes, ice or exits
inline constexpr std::size_t MAX_PLATE_HOLES = 64;
inline constexpr std::size_t MAX_POLYGON_POINTS = 64;
inline constexpr std::size_t MAX_GRID_CELLS_ACROSS = 32;  // rows, and cells in a row
inline constexpr int MAX_LAYER = 15;
inline constexpr int MAX_ICE_PIECES = 64;
inline constexpr int MAX_NESTING = 16;  // objects and arrays inside one another; a board needs 5

// How close a plate hole must lie to the board hole it names.
inline constexpr float HOLE_MATCH_TOLERANCE = 0.01f;

}  // namespace VelkGames::Tavron::Levels
