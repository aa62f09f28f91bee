#pragma once
#include <algorithm>

namespace VelkGames::Utility::Extentions {

class FloatExtentions {
 public:
  FloatExtentions() = delete;

  // From start to end by `value`, held to [0, 1]; the ends are doubles so large currency
  // amounts keep their precision.
  static double Lerp(float value, double start, double end) {
    return start + (end - start) * std::clamp(static_cast<double>(value), 0.0, 1.0);
  }

  // Maps value from [from1, to1] onto [from2, to2], without clamping.
  static float Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
  }
};

}  // namespace VelkGames::Utility::Extentions
