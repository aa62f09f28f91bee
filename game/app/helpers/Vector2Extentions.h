#pragma once
#include <algorithm>

#include "engine/base/Math.h"

namespace VelkGames::Utility::Extentions {

class Vector2Extentions {
 public:
  Vector2Extentions() = delete;

  static eng::Vector3 GetVector3AsXY(const eng::Vector2& v) { return {v.x, v.y, 0.0f}; }
  static eng::Vector3 GetVector3AsXZ(const eng::Vector2& v) { return {v.x, 0.0f, v.y}; }

  static float GetMin(const eng::Vector2& v) { return std::min(v.x, v.y); }
  static float GetMax(const eng::Vector2& v) { return std::max(v.x, v.y); }

  // The vector read as a range, its components in either order, both ends included.
  static bool IsInBetween(const eng::Vector2& v, float value) { return GetMin(v) <= value && value <= GetMax(v); }
};

}  // namespace VelkGames::Utility::Extentions
