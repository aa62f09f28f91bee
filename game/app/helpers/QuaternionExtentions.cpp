/*
 * Limits a rotation one axis at a time, going from component ratio to degrees, through the clamp,
 * and back to a half-angle tangent.
 */
#include "game/app/helpers/QuaternionExtentions.h"

#include <algorithm>
#include <cmath>

namespace VelkGames::Utility::Extentions {
namespace {

float ClampedHalfAngleTangent(float axis, float w, float minDegrees, float maxDegrees) {
  const float degrees = 2.0f * std::atan(axis / w) * eng::Mathf::Rad2Deg;
  // std::clamp requires minDegrees to be no greater than maxDegrees. An angle of 60 with bounds of
  // -45 and 45 becomes 45, and the result is tan(22.5°), about 0.414.
  const float clamped = std::clamp(degrees, minDegrees, maxDegrees);
  return std::tan(0.5f * clamped * eng::Mathf::Deg2Rad);
}

}  // namespace

eng::Quaternion QuaternionExtentions::ClampRotation(const eng::Quaternion& q, const eng::Vector3& boundsMin,
                                                    const eng::Vector3& boundsMax) {
  return eng::Quaternion(1.0f, ClampedHalfAngleTangent(q.x, q.w, boundsMin.x, boundsMax.x),
                         ClampedHalfAngleTangent(q.y, q.w, boundsMin.y, boundsMax.y),
                         ClampedHalfAngleTangent(q.z, q.w, boundsMin.z, boundsMax.z));
}

}  // namespace VelkGames::Utility::Extentions
