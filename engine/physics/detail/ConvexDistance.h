#pragma once
// Exact separation of two convex shapes, margins included: positive when apart, zero when
// touching, negative (the penetration depth) when they overlap.
class btConvexShape;
class btTransform;

namespace eng::detail {

float SignedDistance(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                     const btTransform& poseB);

}  // namespace eng::detail
