#pragma once
// The patterns a plate can wear so that colours need not be told apart by hue alone: each
// reads at a glance and at phone size, and no two look alike.
#include <string_view>

namespace VelkGames::Tavron::Board {

enum class PlatePattern {
  None,
  Stripes,    // slanting bands, lower left to upper right
  Rows,       // level bands
  Columns,    // upright bands
  Checks,     // a chequerboard
  Dots,
  Rings,
  Crosses,    // upright plus signs
  Saltires,   // plus signs turned to an X
  Triangles,  // pointing up
  Diamonds,
  Squares,    // hollow squares
  Chevrons,   // pointing up, in columns
  Stars,      // five points
  Dashes,     // short level dashes, every other row shifted half a step
};

inline constexpr int PLATE_PATTERN_COUNT = static_cast<int>(PlatePattern::Dashes);

std::string_view PatternName(PlatePattern pattern);

}  // namespace VelkGames::Tavron::Board
