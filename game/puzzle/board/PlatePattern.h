#pragma once
// The patterns a plate can wear so that colours need not be told apart by hue alone: each
// reads at a glance and at phone size, and no two look alike. None is an arrow or a chevron:
// a plate's direction of travel must never be mistaken for its pattern.
#include <string_view>

namespace VelkGames::Tavron::Board {

enum class PlatePattern {
  None,
  Stripes,    // slanting bands, lower left to upper right
  Rows,       // level bands
  Columns,    // upright bands
  Checks,     // a fine chequerboard, four squares to a lattice cell
  Dots,
  Rings,
  Crosses,    // upright plus signs
  Saltires,   // plus signs turned to an X
  Triangles,  // pointing up
  Diamonds,
  Squares,    // hollow squares
  Bowties,    // two triangles meeting at their tips, side by side
  Stars,      // five points
  Waves,      // level wavy lines
};

inline constexpr int PLATE_PATTERN_COUNT = static_cast<int>(PlatePattern::Waves);

std::string_view PatternName(PlatePattern pattern);

}  // namespace VelkGames::Tavron::Board
