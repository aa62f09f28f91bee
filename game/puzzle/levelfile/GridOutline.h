#pragma once
// The outline of a plate drawn on a grid: its filled cells merged into one polygon.

#include "game/puzzle/levelfile/LevelFile.h"

namespace VelkGames::Tavron::Levels {

enum class GridProblem { None, NoFilledCell, NotJoined, EnclosesGap };

struct GridOutline {
  GridProblem problem = GridProblem::None;
  Polygon outline;  // counter-clockwise, without points in the middle of straight edges
};

// A plate is one rigid piece: its filled cells must join side to side (a shared corner is
// not enough) and enclose no empty cell, so its outline is a single ring.
GridOutline TraceGridOutline(const PlateGrid& grid);

}  // namespace VelkGames::Tavron::Levels
