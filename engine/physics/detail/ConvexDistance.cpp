#include "engine/physics/detail/ConvexDistance.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace eng::detail {

float SignedDistance(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                     const btTransform& poseB) {
  return SignedDistance(a, poseA, b, poseB, nullptr);
}

float SignedDistance(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                     const btTransform& poseB, btVector3* onB) {
  // GJK/EPA measure the shapes' cores (a sphere's core is its centre, a box's core is the
  // box shrunk by its margin); the margins wrap the cores, so they come off the distance.
  const btScalar margins = a.getMargin() + b.getMargin();
  btGjkEpaSolver2::sResults result;
  const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
  if (!btGjkEpaSolver2::SignedDistance(&a, poseA, &b, poseB, guess, result)) {
    // The cores overlap so little that EPA could not measure it: touching.
    if (onB) *onB = result.witnesses[1];
    return -margins;
  }
  if (onB) {
    // The witness lies on b's core; b's surface is its margin further towards a, where a
    // sweep's hit on a capsule's side lies too (and not on its axis).
    *onB = result.witnesses[1];
    const btVector3 towardsA = result.witnesses[0] - result.witnesses[1];
    if (result.distance > 0 && towardsA.length2() > SIMD_EPSILON) *onB += towardsA.normalized() * b.getMargin();
  }
  return result.distance - margins;
}

}  // namespace eng::detail
