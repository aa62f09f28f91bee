#include "engine/physics/detail/ConvexCaster.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ConvexDistance.h"

namespace eng::detail {

namespace {

// Deeper than this, a sweep starts inside a collider rather than against it. Above it the
// two only touch, and the sweep stops at once if it moves into the other one.
constexpr float kPassThroughDepth = 0.001f;

class FilteredConvexCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  FilteredConvexCallback(const CastFilter& filter, bool keepAll) : filter_(filter), keepAll_(keepAll) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.Accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // For convex shapes Bullet hands the world point in the "local" field.
    found.push_back({result.m_hitCollisionObject, result.m_hitFraction, result.m_hitPointLocal, normal});
    if (keepAll_) return m_closestHitFraction;  // keep looking as far as the cast goes
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
  }

  std::vector<SweepContact> found;

 private:
  const CastFilter& filter_;
  bool keepAll_;
};

class AabbCollector : public btBroadphaseAabbCallback {
 public:
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  std::vector<const btCollisionObject*> objects;
};

// Where a ray leaves a box; negative when it never enters it.
float ExitDistance(const btVector3& lo, const btVector3& hi, const btVector3& origin, const Vector3& direction) {
  float entry = 0, exit = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = origin[axis], d = direction[axis];
    if (d == 0) {
      if (o < lo[axis] || o > hi[axis]) return -1;
      continue;
    }
    float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    entry = std::max(entry, t0);
    exit = std::min(exit, t1);
  }
  return exit >= entry ? exit : -1;
}

}  // namespace

bool CastFilter::Accepts(const btCollisionObject& object) const {
  const Collider* c = Collider::FromCollisionObject(&object);
  if (!c) return false;
  if (c->isTrigger() && !hitTriggers) return false;
  const int layer = c->layer();
  if (!Layers::InMask(layer, layerMask)) return false;
  if (ownBody && c->attachedRigidbody() == ownBody) return false;
  if (matrix && !matrix->CanMeet(castLayer, layer)) return false;
  return std::find(skip.begin(), skip.end(), &object) == skip.end();
}

ConvexCaster::ConvexCaster(btCollisionWorld& world, const btConvexShape& shape, const btTransform& start,
                           const Vector3& direction, float maxDistance, CastFilter filter,
                           StartOverlap startOverlap)
    : world_(world),
      shape_(shape),
      start_(start),
      direction_(direction),
      filter_(std::move(filter)),
      startOverlap_(startOverlap) {
  distance_ = ReachInsideWorld(maxDistance);
  end_ = start_;
  end_.setOrigin(start_.getOrigin() + ToBullet(direction_ * distance_));
  FindStartOverlaps();
}

float ConvexCaster::ReachInsideWorld(float maxDistance) const {
  // Bullet sweeps between two poses, so an endless cast stops where nothing lies beyond:
  // the edge of the world's bounds, widened by the cast shape's size.
  btVector3 lo, hi;
  world_.getBroadphase()->getBroadphaseAabb(lo, hi);
  btVector3 centre;
  btScalar radius = 0;
  shape_.getBoundingSphere(centre, radius);
  const btVector3 pad(radius + 1, radius + 1, radius + 1);
  const float exit = ExitDistance(lo - pad, hi + pad, start_.getOrigin(), direction_);
  return std::clamp(exit, 0.0f, maxDistance);
}

void ConvexCaster::FindStartOverlaps() {
  btVector3 lo, hi;
  shape_.getAabb(start_, lo, hi);
  AabbCollector candidates;
  world_.getBroadphase()->aabbTest(lo, hi, candidates);
  const float limit = startOverlap_ == StartOverlap::Report ? 0.0f : -kPassThroughDepth;
  for (const btCollisionObject* object : candidates.objects) {
    if (!filter_.Accepts(*object)) continue;
    const Collider* c = Collider::FromCollisionObject(object);
    if (SignedDistance(shape_, start_, *c->shape(), object->getWorldTransform()) <= limit) atStart_.push_back(object);
  }
  // Either way the sweep itself leaves them alone.
  filter_.skip.insert(filter_.skip.end(), atStart_.begin(), atStart_.end());
}

RaycastHit ConvexCaster::ToHit(const SweepContact& contact) const {
  RaycastHit hit;
  hit.collider = Collider::FromCollisionObject(contact.object);
  hit.rigidbody = hit.collider->attachedRigidbody();
  hit.point = FromBullet(contact.point);
  hit.normal = FromBullet(contact.normal);
  hit.distance = contact.fraction * distance_;
  return hit;
}

RaycastHit ConvexCaster::StartHit(const btCollisionObject* object) const {
  RaycastHit hit;
  hit.collider = Collider::FromCollisionObject(object);
  hit.rigidbody = hit.collider->attachedRigidbody();
  hit.point = FromBullet(start_.getOrigin());
  hit.normal = -direction_;
  hit.distance = 0;
  return hit;
}

bool ConvexCaster::Nearest(RaycastHit& hit, float within) {
  if (startOverlap_ == StartOverlap::Report && !atStart_.empty()) {
    hit = StartHit(atStart_.front());
    return true;
  }
  if (distance_ <= 0 || within <= 0) return false;
  FilteredConvexCallback callback(filter_, false);
  callback.m_closestHitFraction = std::min(1.0f, within / distance_);
  world_.convexSweepTest(&shape_, start_, end_, callback);
  if (callback.found.empty()) return false;
  hit = ToHit(callback.found.back());  // each result was nearer than the one before
  return true;
}

std::vector<RaycastHit> ConvexCaster::All() {
  std::vector<RaycastHit> hits;
  if (startOverlap_ == StartOverlap::Report)
    for (const btCollisionObject* object : atStart_) hits.push_back(StartHit(object));
  if (distance_ > 0) {
    FilteredConvexCallback callback(filter_, true);
    world_.convexSweepTest(&shape_, start_, end_, callback);
    for (const SweepContact& contact : callback.found) hits.push_back(ToHit(contact));
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace eng::detail
