#pragma once
#include "engine/base/Math.h"

namespace VelkGames::Utility::Extentions {

class QuaternionExtentions {
 public:
  QuaternionExtentions() = delete;

  // Holds each axis's angle, read as 2·atan(q.axis / q.w) in degrees, to the bounds (degrees)
  // and writes back tan(angle / 2) with w = 1. The result is not normalized.
  static eng::Quaternion ClampRotation(const eng::Quaternion& q, const eng::Vector3& boundsMin,
                                       const eng::Vector3& boundsMax);
};

}  // namespace VelkGames::Utility::Extentions
