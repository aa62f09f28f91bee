/*
 * Converts colours between encoded sRGB, linear light and CIELAB, and measures how different two
 * Lab colours look with the CIEDE2000 formula. To compare two sRGB colours, pass each through
 * Linear and ToLab, then give both results to Ciede2000. The functions keep no state.
 */
#include "engine/graphics/ColourDifference.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr double PI = std::numbers::pi;
// D65 white in XYZ, Y = 1.
constexpr double WHITE_X = 0.95047, WHITE_Y = 1.0, WHITE_Z = 1.08883;

double Degrees(double radians) { return radians * 180.0 / PI; }
double Radians(double degrees) { return degrees * PI / 180.0; }

// CIELAB's cube root with its linear piece near black.
double LabCurve(double t) {
  constexpr double EPSILON = 216.0 / 24389.0, KAPPA = 24389.0 / 27.0;
  // Both pieces give 24/116 at the threshold, so the curve has no jump. At t = 0 the result is
  // 16/116, which makes L exactly 0 for black.
  return t > EPSILON ? std::cbrt(t) : (KAPPA * t + 16.0) / 116.0;
}

// The hue angle in degrees, 0 to 360; a colour with no chroma has hue 0.
double HueOf(double a, double b) {
  if (a == 0 && b == 0) return 0;
  const double h = Degrees(std::atan2(b, a));
  return h < 0 ? h + 360 : h;
}

double Pow7(double x) {
  const double x2 = x * x;
  return x2 * x2 * x2 * x;
}

}  // namespace

double ColourDifference::ToLinear(double encoded) {
  // The threshold matches the one in ToEncoded: 0.04045 / 12.92 is about 0.0031308. Input isn't
  // clamped here; Linear does that.
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double ColourDifference::ToEncoded(double linear) {
  return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

LinearRgb ColourDifference::Linear(const Color& srgb) {
  return {ToLinear(std::clamp<double>(srgb.r, 0, 1)), ToLinear(std::clamp<double>(srgb.g, 0, 1)),
          ToLinear(std::clamp<double>(srgb.b, 0, 1))};
}

// Out-of-range light is clamped before encoding, so brightness above 1 is lost. Alpha passes
// through unchanged.
Color ColourDifference::Encoded(const LinearRgb& linear, float alpha) {
  auto channel = [](double v) { return static_cast<float>(ToEncoded(std::clamp(v, 0.0, 1.0))); };
  return {channel(linear.r), channel(linear.g), channel(linear.b), alpha};
}

Lab ColourDifference::ToLab(const LinearRgb& c) {
  // sRGB primaries, D65.
  const double x = 0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b;
  // Each row sums to its white value, so linear (1, 1, 1) gives L = 100 and a and b of practically
  // 0.
  const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
  const double z = 0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b;
  const double fx = LabCurve(x / WHITE_X), fy = LabCurve(y / WHITE_Y), fz = LabCurve(z / WHITE_Z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double ColourDifference::Ciede2000(const Lab& c1, const Lab& c2) {
  const double TWENTY_FIVE_TO_7 = 6103515625.0;  // 25^7
  const double chromaMean = (std::hypot(c1.a, c1.b) + std::hypot(c2.a, c2.b)) / 2;
  // Stretches the a axis for dull colours: g is 0.5 at zero chroma and falls towards 0 as chroma
  // grows well past 25.
  const double g = 0.5 * (1 - std::sqrt(Pow7(chromaMean) / (Pow7(chromaMean) + TWENTY_FIVE_TO_7)));
  const double a1 = (1 + g) * c1.a, a2 = (1 + g) * c2.a;
  const double C1 = std::hypot(a1, c1.b), C2 = std::hypot(a2, c2.b);
  const double h1 = HueOf(a1, c1.b), h2 = HueOf(a2, c2.b);

  const double dL = c2.L - c1.L, dC = C2 - C1;
  double dh = 0;
  if (C1 * C2 != 0) {
    dh = h2 - h1;
    // Takes the short way round the circle: from 350 to 10 degrees the raw difference is -340,
    // which becomes 20.
    if (dh > 180) dh -= 360;
    else if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(C1 * C2) * std::sin(Radians(dh / 2));

  const double L = (c1.L + c2.L) / 2, C = (C1 + C2) / 2;
  // If either colour is grey its hue is 0, so the plain sum is the other one's hue.
  double h = h1 + h2;
  if (C1 * C2 != 0) {
    if (std::fabs(h1 - h2) <= 180) h = (h1 + h2) / 2;
    else h = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Radians(h - 30)) + 0.24 * std::cos(Radians(2 * h)) +
                   0.32 * std::cos(Radians(3 * h + 6)) - 0.20 * std::cos(Radians(4 * h - 63));
  // Peaks at hue 275, so the rotation term rt matters in the blues and fades away elsewhere.
  const double dTheta = 30 * std::exp(-std::pow((h - 275) / 25, 2));
  const double rc = 2 * std::sqrt(Pow7(C) / (Pow7(C) + TWENTY_FIVE_TO_7));
  const double lShift = (L - 50) * (L - 50);
  // Lightness differences count most around L = 50, where the divisor is 1; at L = 100 it is about
  // 1.75.
  const double sl = 1 + 0.015 * lShift / std::sqrt(20 + lShift);
  const double sc = 1 + 0.045 * C, sh = 1 + 0.015 * C * t;
  const double rt = -std::sin(Radians(2 * dTheta)) * rc;
  const double l = dL / sl, c = dC / sc, hh = dH / sh;
  // Swapping the colours flips the sign of all three differences, which leaves the squares and the
  // cross term, and so the result, unchanged.
  return std::sqrt(l * l + c * c + hh * hh + rt * c * hh);
}

}  // namespace eng
