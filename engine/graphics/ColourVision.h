#pragma once
// How a colour looks to a player with one of the common colour-vision deficiencies, with the
// cone that is missing altogether (the strongest form): the simulation matrices of Machado,
// Oliveira and Fernandes (2009) at severity 1, applied to linear RGB. Used to check that
// colours meant to be told apart stay apart for every player.
#include <array>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/graphics/ColourDifference.h"

namespace eng {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

class ColourVision {
 public:
  static constexpr std::array<Vision, 4> ALL{Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                             Vision::Tritanopia};

  static LinearRgb Simulate(const LinearRgb& colour, Vision vision);
  // The sRGB colour as seen with `vision` (alpha kept).
  static Color Simulate(const Color& srgb, Vision vision);

  // "normal", "protanopia", "deuteranopia", "tritanopia".
  static std::string_view Name(Vision vision);
  // The vision of that name; false for any other text.
  static bool FromName(std::string_view name, Vision& out);
};

}  // namespace eng
