#pragma once
// Moves one convex shape along a straight line through the collision world and reports the
// colliders it meets. The broadphase finds the colliders whose boxes the moving shape's
// box passes; they are tried nearest box first, so a nearest-hit cast stops as soon as
// no box is nearer than the hit it has. A sphere (or a ray) cast is answered exactly
// (SphereCasts.h); body sweeps and flat hulls go to Bullet's convex sweep.
// What the shape already overlaps where it starts is either reported at distance 0
// (queries) or passed through (body sweeps, which cannot tell which way it lies).
#include <LinearMath/btTransform.h>

#include <boost/container/small_vector.hpp>
#include <optional>
#include <vector>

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

  bool Accepts(const btCollisionObject& object) const;
};

enum class StartOverlap { Report, PassThrough };

// Where along the cast (0..1) the shape met a collider, and the point and normal there.
struct SweepContact {
  const btCollisionObject* object = nullptr;
  float fraction = 1;
  btVector3 point{0, 0, 0}, normal{0, 0, 0};
};

class ConvexCaster {
 public:
  // maxDistance may be infinite: the cast then ends where it leaves the world's bounds.
  ConvexCaster(btCollisionWorld& world, const btConvexShape& shape, const btTransform& start, const Vector3& direction,
               float maxDistance, const CastFilter& filter, StartOverlap startOverlap);

  // The nearest collider met closer than `within`.
  bool Nearest(RaycastHit& hit, float within);
  // Every collider met, nearest first.
  std::vector<RaycastHit> All();

 private:
  struct Candidate {
    const btCollisionObject* object;
    float entry;  // where along the cast (0..1) the shape's box reaches the collider's box
  };
  float ReachInsideWorld(float maxDistance) const;
  void FindStartOverlaps();
  void FindCandidates();
  bool Meet(const Candidate& candidate, float within, SweepContact& contact) const;
  // Whether a contact Bullet's sweep found is only a touch in passing: the shapes come no
  // nearer beyond it.
  bool OnlyGrazes(const btCollisionObject& object, const SweepContact& contact) const;
  // Whether a shape that starts against the object meets it there, or nothing when it does
  // not start against it.
  std::optional<bool> MeetFromTouch(const btCollisionObject& object, SweepContact& contact) const;
  // Where the shape first touches a convex object along the cast (0..`within`) when Bullet's
  // sweep found nothing, checked on the shapes' exact separation.
  bool MeetAlongPath(const btCollisionObject& object, float within, SweepContact& contact) const;
  // Whether the cast sphere meets the object, or nothing for a shape it has no sum for.
  std::optional<bool> MeetExactly(const btCollisionObject& object, SweepContact& contact) const;
  RaycastHit ToHit(const SweepContact& contact) const;
  RaycastHit StartHit(const btCollisionObject* object) const;

  btCollisionWorld& world_;
  const btConvexShape& shape_;
  btTransform start_;
  btTransform end_;
  Vector3 direction_;
  float distance_ = 0;
  float sphereRadius_ = -1;  // the cast shape's radius when it is a sphere
  CastFilter filter_;
  StartOverlap startOverlap_;
  // A cast meets a handful of colliders; these stay off the heap for that many.
  boost::container::small_vector<const btCollisionObject*, 4> atStart_;  // overlapped where the cast starts
  boost::container::small_vector<Candidate, 8> candidates_;              // nearest box first
};

}  // namespace detail
}  // namespace eng
