#pragma once
// Exact separation of two convex shapes, margins included: positive when apart, zero when
// touching, negative (the penetration depth) when they overlap.
class btConvexShape;
class btTransform;
class btVector3;

namespace eng::detail {

float SignedDistance(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                     const btTransform& poseB);

// The same, with the point of b nearest to a (or deepest in it) when `onB` is given.
float SignedDistance(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                     const btTransform& poseB, btVector3* onB);

}  // namespace eng::detail
