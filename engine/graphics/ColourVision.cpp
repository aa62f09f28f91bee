/*
 * Multiplies a linear colour by a 3x3 matrix picked by vision, and turns visions into names and
 * back. The sRGB overload decodes to linear, runs the linear overload and encodes the result.
 * FromName searches ALL through Name, so a new vision needs a case in both switches and an entry
 * in ALL.
 */
#include "engine/graphics/ColourVision.h"

namespace eng {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Rows give the simulated red, green and blue from the linear input; each row sums to 1,
// so greys stay as they are.
constexpr Matrix PROTANOPIA{{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix DEUTERANOPIA{{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix TRITANOPIA{{{1.255528, -0.076749, -0.178779},
                             {-0.078411, 0.930809, 0.147602},
                             {0.004733, 0.691367, 0.303900}}};

LinearRgb Apply(const Matrix& m, const LinearRgb& c) {
  // Full green (0, 1, 0) under PROTANOPIA gives (1.052583, 0.786281, -0.048116): results can leave
  // [0, 1] and are not clamped here.
  return {m[0][0] * c.r + m[0][1] * c.g + m[0][2] * c.b, m[1][0] * c.r + m[1][1] * c.g + m[1][2] * c.b,
          m[2][0] * c.r + m[2][1] * c.g + m[2][2] * c.b};
}

}  // namespace

LinearRgb ColourVision::Simulate(const LinearRgb& colour, Vision vision) {
  switch (vision) {
    case Vision::Normal: return colour;
    case Vision::Protanopia: return Apply(PROTANOPIA, colour);
    case Vision::Deuteranopia: return Apply(DEUTERANOPIA, colour);
    case Vision::Tritanopia: return Apply(TRITANOPIA, colour);
  }
  return colour;
}

Color ColourVision::Simulate(const Color& srgb, Vision vision) {
  // Skipping the round trip hands the input back exactly, without rounding or clamping.
  if (vision == Vision::Normal) return srgb;
  return ColourDifference::Encoded(Simulate(ColourDifference::Linear(srgb), vision), srgb.a);
}

std::string_view ColourVision::Name(Vision vision) {
  switch (vision) {
    case Vision::Normal: return "normal";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
  }
  return "normal";
}

bool ColourVision::FromName(std::string_view name, Vision& out) {
  for (Vision vision : ALL)
    if (Name(vision) == name) {
      out = vision;
      return true;
    }
  // No match leaves `out` untouched, so a caller's default survives.
  return false;
}

}  // namespace eng
