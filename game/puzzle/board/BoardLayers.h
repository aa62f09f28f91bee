#pragma once
// The physics layers of the board's colliders, and which of them meet. Taps are cast
// against the holes' layer alone; a sliding plate's sweep meets plates and screws only, so a
// hole's tap collider or a sheet of ice never hides an obstacle behind it; exits only
// notice plates.
#include "engine/physics/Layers.h"

namespace VelkGames::Tavron::Board::BoardLayers {

inline constexpr int Hole = eng::Layers::Slot;  // 6: the holes' tap colliders
inline constexpr int Plate = 8;
inline constexpr int Screw = 9;
inline constexpr int Ice = 10;
inline constexpr int Exit = 11;

// Sets the layer collision matrix for the board; harmless to call again.
void ConfigureCollisions();

}  // namespace VelkGames::Tavron::Board::BoardLayers
