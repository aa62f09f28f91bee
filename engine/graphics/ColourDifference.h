#pragma once
// How far apart two colours look: sRGB colours taken to CIELAB (D65 white) and compared by
// the CIEDE2000 formula. About 1 is the smallest difference an eye notices side by side;
// colours of things a player must tell apart at a glance want tens.
//
//   const double apart = ColourDifference::Between(Color(0.9f, 0.3f, 0.3f), Color(0.3f, 0.7f, 0.3f));
#include "engine/base/Math.h"

namespace eng {

struct LinearRgb {
  double r = 0, g = 0, b = 0;
};

struct Lab {
  double L = 0, a = 0, b = 0;
};

class ColourDifference {
 public:
  // The sRGB transfer curve, both ways, on channels in [0, 1].
  static double ToLinear(double encoded);
  static double ToEncoded(double linear);
  static LinearRgb Linear(const Color& srgb);
  // Channels clamped to [0, 1] before encoding: a simulated colour can fall just outside.
  static Color Encoded(const LinearRgb& linear, float alpha = 1);

  static Lab ToLab(const LinearRgb& linear);
  static Lab ToLab(const Color& srgb) { return ToLab(Linear(srgb)); }

  // CIEDE2000 with the usual weights kL = kC = kH = 1.
  static double Ciede2000(const Lab& first, const Lab& second);
  static double Between(const Color& first, const Color& second) { return Ciede2000(ToLab(first), ToLab(second)); }
};

}  // namespace eng
