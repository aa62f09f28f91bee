#pragma once
// The sizes a level file leaves to the game: how thick plates are, how big holes and screws
// are, and how blocks keep their distance. Board units throughout (one grid cell is 1).
#include "game/puzzle/levelfile/BoardGeometry.h"
#include "game/puzzle/levelfile/LevelFileLimits.h"

namespace VelkGames::Tavron::Board::BoardDimensions {

// Thinner than the spacing of layers, so plates of different layers slide past each other.
inline constexpr float PLATE_THICKNESS = Levels::LAYER_SPACING * 0.8f;
inline constexpr float HOLE_RADIUS = 0.3f;         // the ring and the tap collider
inline constexpr float SIGN_RADIUS = 0.17f;        // the unavailable mark, inside the hole's rim
// The mark lies this far in front of the board: over its hole's ring, behind every plate.
inline constexpr float SIGN_Z = -0.003f;
inline constexpr float SCREW_HEAD_RADIUS = 0.26f;  // drawn
inline constexpr float SCREW_BODY_RADIUS = 0.2f;   // what a sliding plate stops at
// How far in front of the board the topmost layer a file may use reaches.
inline constexpr float STACK_DEPTH = (Levels::MAX_LAYER + 1) * Levels::LAYER_SPACING;
// The screw's collider reaches through every layer, on both sides of its hole.
inline constexpr float SCREW_BODY_LENGTH = 2 * (STACK_DEPTH + 0.5f);
inline constexpr float TOUCH_OFFSET = 0.02f;           // the gap a plate keeps to an obstacle
inline constexpr float CHECK_DISTANCE_OFFSET = 0.1f;   // looked ahead beyond the plate's own extent
inline constexpr float FALLBACK_CHECK_DISTANCE = 1.0f;
inline constexpr float EXIT_THICKNESS = SCREW_BODY_LENGTH;  // along z, over every layer
inline constexpr float ICE_THICKNESS = PLATE_THICKNESS;
inline constexpr float ROPE_WIDTH = 0.08f;
// Enough points that the cord's curve looks round at any length a board allows.
inline constexpr float ROPE_POINTS_PER_UNIT = 16;
inline constexpr float ROPE_SAG = 0.35f;          // how far the middle hangs, at most
inline constexpr float ROPE_SWAY = 0.08f;         // how far it sways
inline constexpr float ROPE_EDGE_MARGIN = 0.1f;   // kept between the cord and the board's edge

}  // namespace VelkGames::Tavron::Board::BoardDimensions
