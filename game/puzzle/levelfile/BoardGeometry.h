#pragma once
// Where the board, its exit volumes and its layers lie. The board is centred at the origin
// of the x-y plane with y up; world forward (+z) points into the board, so plates and ice
// sit at small negative z, higher layers nearer the camera.

#include "game/puzzle/levelfile/LevelFile.h"

namespace VelkGames::Tavron::Levels {

// How far a side's exit volume reaches out from the board's edge. It also runs this far past
// both ends of the side, so the corners are covered.
inline constexpr float EXIT_DEPTH = 1.0f;
// The distance along z from one layer's plane to the next.
inline constexpr float LAYER_SPACING = 0.1f;

Polygon BoxOutline(const BoardBox& box);  // counter-clockwise from the lower-left corner
Polygon BoardOutline(const BoardSize& board);
BoardBox SideExitBox(BoardSide side, const BoardSize& board);
std::vector<LevelExit> AllSideExits(const BoardSize& board);

// The z of the mid-plane of a plate or ice of this layer: layer 0 just in front of the board.
float LayerZ(int layer);

}  // namespace VelkGames::Tavron::Levels
