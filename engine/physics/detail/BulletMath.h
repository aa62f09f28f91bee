/*
 * Copies vectors and rotations between GLM and Bullet component by component, and builds Bullet
 * poses without scale.
 */
#pragma once
// Conversions between the engine's GLM types and Bullet's.
#include <LinearMath/btTransform.h>

#include "engine/base/Math.h"

namespace eng::detail {

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet takes w last, so the identity goes in as (0, 0, 0, 1).
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform MakeTransform(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
inline btTransform MakeTransform(const Vector3& position) {
  return btTransform(btQuaternion::getIdentity(), ToBullet(position));
}

// One NaN or infinite component is enough to make this false.
inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace eng::detail
