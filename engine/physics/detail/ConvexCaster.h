#pragma once
// Moves one convex shape along a straight line through the collision world and reports the
// colliders it meets. What the shape already overlaps where it starts is either reported
// at distance 0 (queries) or passed through (body sweeps, which cannot tell which way an
// overlapped collider lies).
#include <vector>

#include <LinearMath/btTransform.h>

#include "engine/base/Math.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btCollisionWorld;
class btConvexShape;

namespace eng {

class LayerCollisionMatrix;

namespace detail {

// Which colliders a cast may meet.
struct CastFilter {
  int layerMask = -1;
  bool hitTriggers = false;
  const Rigidbody* ownBody = nullptr;            // sweeps: never the body's own colliders
  const LayerCollisionMatrix* matrix = nullptr;  // sweeps: the matrix decides, with castLayer
  int castLayer = 0;
  std::vector<const btCollisionObject*> skip;  // met already, or passed through

  bool Accepts(const btCollisionObject& object) const;
};

enum class StartOverlap { Report, PassThrough };

// Where along the sweep (0..1) the shape met a collider, and the point and normal there.
struct SweepContact {
  const btCollisionObject* object;
  float fraction;
  btVector3 point, normal;
};

class ConvexCaster {
 public:
  // maxDistance may be infinite: the cast then ends where it leaves the world's bounds.
  ConvexCaster(btCollisionWorld& world, const btConvexShape& shape, const btTransform& start,
               const Vector3& direction, float maxDistance, CastFilter filter, StartOverlap startOverlap);

  // The nearest collider met closer than `within`.
  bool Nearest(RaycastHit& hit, float within);
  // Every collider met, nearest first.
  std::vector<RaycastHit> All();

 private:
  void FindStartOverlaps();
  RaycastHit ToHit(const SweepContact& contact) const;
  RaycastHit StartHit(const btCollisionObject* object) const;
  float ReachInsideWorld(float maxDistance) const;

  btCollisionWorld& world_;
  const btConvexShape& shape_;
  btTransform start_;
  btTransform end_;
  Vector3 direction_;
  float distance_ = 0;
  CastFilter filter_;
  StartOverlap startOverlap_;
  std::vector<const btCollisionObject*> atStart_;  // overlapped where the cast starts
};

}  // namespace detail
}  // namespace eng
