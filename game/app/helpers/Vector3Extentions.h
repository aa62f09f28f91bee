/*
 * Builds altered copies of vectors, either cut down to two components or with one component zeroed
 * or replaced; the argument is left as it was.
 */
#pragma once
#include "engine/base/Math.h"

namespace VelkGames::Utility::Extentions {

class Vector3Extentions {
 public:
  Vector3Extentions() = delete;

  static eng::Vector2 GetVector2AsXY(const eng::Vector3& v) { return {v.x, v.y}; }
  // The old z becomes y and the old y is dropped, so (1, 2, 3) gives (1, 3).
  static eng::Vector2 GetVector2AsXZ(const eng::Vector3& v) { return {v.x, v.z}; }

  static eng::Vector3 ZeroX(const eng::Vector3& v) { return {0.0f, v.y, v.z}; }
  static eng::Vector3 ZeroY(const eng::Vector3& v) { return {v.x, 0.0f, v.z}; }
  // Flattens a point onto the interface plane.
  static eng::Vector3 ZeroZ(const eng::Vector3& v) { return {v.x, v.y, 0.0f}; }

  static eng::Vector3 SetX(const eng::Vector3& v, float x) { return {x, v.y, v.z}; }
  static eng::Vector3 SetY(const eng::Vector3& v, float y) { return {v.x, y, v.z}; }
  static eng::Vector3 SetZ(const eng::Vector3& v, float z) { return {v.x, v.y, z}; }
};

}  // namespace VelkGames::Utility::Extentions
