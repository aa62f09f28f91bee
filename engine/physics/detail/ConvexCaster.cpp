#include "engine/physics/detail/ConvexCaster.h"

#include <BulletCollision/CollisionShapes/btPolyhedralConvexShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ConvexDistance.h"
#include "engine/physics/detail/SphereCasts.h"

namespace eng::detail {

namespace {

// Deeper than this, a sweep starts inside a collider rather than against it. Above it the
// two only touch, and the sweep stops at once if it moves into the other one.
constexpr float kPassThroughDepth = 0.001f;

// Closer than this at the start, Bullet's sweep answers at once from the sign of a contact
// normal, which shapes that only touch leave to chance.
constexpr float kTouchDistance = 0.001f;
// How far ahead a touching start is looked at to tell moving into from sliding along.
constexpr float kTouchProbe = 0.01f;
// How closely the check of a sweep Bullet found empty narrows down where the shapes are
// nearest, and where they first touch.
constexpr float kPathPrecision = 1e-4f;
constexpr float kTouchPrecision = 1e-6f;

// Keeps the one contact Bullet's sweep reports for a single collider.
class SingleContactCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  explicit SingleContactCallback(float within) { m_closestHitFraction = within; }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    contact.object = result.m_hitCollisionObject;
    contact.fraction = result.m_hitFraction;
    contact.point = result.m_hitPointLocal;  // for convex shapes Bullet hands the world point here
    contact.normal = normalInWorldSpace
                         ? result.m_hitNormalLocal
                         : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    found = true;
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
  }
  SweepContact contact;
  bool found = false;
};

// Gathers the colliders whose boxes the moving shape's box passes.
class BoxPassCollector : public btBroadphaseRayCallback {
 public:
  BoxPassCollector(const btVector3& from, const btVector3& to) {
    const btVector3 path = to - from;
    const btVector3 unit = path.fuzzyZero() ? btVector3(0, 0, 0) : path.normalized();
    for (int axis = 0; axis < 3; ++axis) {
      m_rayDirectionInverse[axis] = unit[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / unit[axis];
      m_signs[axis] = m_rayDirectionInverse[axis] < 0;
    }
    m_lambda_max = unit.dot(path);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    proxies.push_back(proxy);
    return true;
  }
  boost::container::small_vector<const btBroadphaseProxy*, 8> proxies;
};

class AabbCollector : public btBroadphaseAabbCallback {
 public:
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  boost::container::small_vector<const btCollisionObject*, 4> objects;
};

// Where along a path (0..1) a point moving from `from` by `path` enters the box; +inf when never.
float EntryFraction(const btVector3& lo, const btVector3& hi, const btVector3& from, const btVector3& path) {
  float entry = 0, exit = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = from[axis], d = path[axis];
    if (d == 0) {
      if (o < lo[axis] || o > hi[axis]) return std::numeric_limits<float>::infinity();
      continue;
    }
    float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    entry = std::max(entry, t0);
    exit = std::min(exit, t1);
  }
  return entry <= exit ? entry : std::numeric_limits<float>::infinity();
}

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

// The least a convex function can be on [lo, hi] given its values at lo < left < right < hi:
// beyond a chord it lies above the chord's line, so beside [left, right] above that chord's
// line, and between left and right above the lines of the chords on either side.
float ConvexLowerBound(float lo, float atLo, float left, float atLeft, float right, float atRight, float hi, float atHi) {
  const auto line = [](float x0, float y0, float x1, float y1, float x) { return y0 + (y1 - y0) / (x1 - x0) * (x - x0); };
  const float outside = std::min({atLeft, atRight, line(left, atLeft, right, atRight, lo), line(left, atLeft, right, atRight, hi)});
  const auto between = [&](float x) { return std::max(line(lo, atLo, left, atLeft, x), line(right, atRight, hi, atHi, x)); };
  float inside = std::min(between(left), between(right));
  const float rising = (atLeft - atLo) / (left - lo), falling = (atHi - atRight) / (hi - right);
  if (rising != falling) {
    const float crossing = (atRight - falling * right - atLeft + rising * left) / (rising - falling);
    if (crossing > left && crossing < right) inside = std::min(inside, between(crossing));
  }
  return std::min(outside, inside);
}

const btConvexPolyhedron* FacesOf(const btCollisionShape& shape) {
  if (!shape.isPolyhedral()) return nullptr;
  const btConvexPolyhedron* faces = static_cast<const btPolyhedralConvexShape&>(shape).getConvexPolyhedron();
  return IsSolidPolyhedron(faces) ? faces : nullptr;
}

}  // namespace

bool CastFilter::Accepts(const btCollisionObject& object) const {
  const Collider* c = Collider::FromCollisionObject(&object);
  if (!c) return false;
  if (c->isTrigger() && !hitTriggers) return false;
  const int layer = c->layer();
  if (!Layers::InMask(layer, layerMask)) return false;
  if (ownBody && c->attachedRigidbody() == ownBody) return false;
  return !matrix || matrix->CanMeet(castLayer, layer);
}

ConvexCaster::ConvexCaster(btCollisionWorld& world, const btConvexShape& shape, const btTransform& start,
                           const Vector3& direction, float maxDistance, const CastFilter& filter,
                           StartOverlap startOverlap)
    : world_(world), shape_(shape), start_(start), direction_(direction), filter_(filter), startOverlap_(startOverlap) {
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    sphereRadius_ = static_cast<const btSphereShape&>(shape).getRadius();
  distance_ = ReachInsideWorld(maxDistance);
  end_ = start_;
  end_.setOrigin(start_.getOrigin() + ToBullet(direction_ * distance_));
  FindStartOverlaps();
  if (distance_ > 0) FindCandidates();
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
  AabbCollector nearby;
  world_.getBroadphase()->aabbTest(lo, hi, nearby);
  const float limit = startOverlap_ == StartOverlap::Report ? 0.0f : -kPassThroughDepth;
  for (const btCollisionObject* object : nearby.objects) {
    if (!filter_.Accepts(*object)) continue;
    const Collider* c = Collider::FromCollisionObject(object);
    if (SignedDistance(shape_, start_, *c->shape(), object->getWorldTransform()) <= limit) atStart_.push_back(object);
  }
}

void ConvexCaster::FindCandidates() {
  // The shape's box about its own origin, turned as the shape is.
  btTransform turned(start_.getBasis());
  btVector3 lo, hi;
  shape_.getAabb(turned, lo, hi);
  BoxPassCollector passed(start_.getOrigin(), end_.getOrigin());
  world_.getBroadphase()->rayTest(start_.getOrigin(), end_.getOrigin(), passed, lo, hi);
  const btVector3 path = end_.getOrigin() - start_.getOrigin();
  for (const btBroadphaseProxy* proxy : passed.proxies) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter_.Accepts(*object)) continue;
    if (std::find(atStart_.begin(), atStart_.end(), object) != atStart_.end()) continue;  // settled already
    const float entry = EntryFraction(proxy->m_aabbMin - hi, proxy->m_aabbMax - lo, start_.getOrigin(), path);
    if (entry <= 1) candidates_.push_back({object, entry});
  }
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Candidate& a, const Candidate& b) { return a.entry < b.entry; });
}

std::optional<bool> ConvexCaster::MeetExactly(const btCollisionObject& object, SweepContact& contact) const {
  const btCollisionShape& target = *object.getCollisionShape();
  const btTransform& pose = object.getWorldTransform();
  const btVector3 from = start_.getOrigin(), motion = end_.getOrigin() - start_.getOrigin();
  switch (target.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      return CastSphereOntoSphere(pose.getOrigin(), static_cast<const btSphereShape&>(target).getRadius(), from, motion,
                                  sphereRadius_, contact);
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(target);
      btVector3 half(0, 0, 0);
      half[capsule.getUpAxis()] = capsule.getHalfHeight();
      return CastSphereOntoCapsule(pose(-half), pose(half), capsule.getRadius(), from, motion, sphereRadius_, contact);
    }
    default:
      if (const btConvexPolyhedron* faces = FacesOf(target))
        return CastSphereOntoPolyhedron(*faces, pose, from, motion, sphereRadius_, contact);
      return std::nullopt;
  }
}

std::optional<bool> ConvexCaster::MeetFromTouch(const btCollisionObject& object, SweepContact& contact) const {
  const btCollisionShape& target = *object.getCollisionShape();
  if (!target.isConvex() || distance_ <= 0) return std::nullopt;
  const auto& convex = static_cast<const btConvexShape&>(target);
  const btTransform& pose = object.getWorldTransform();
  btVector3 point;
  const float atStart = SignedDistance(shape_, start_, convex, pose, &point);
  if (atStart > kTouchDistance) return std::nullopt;
  // Moving into the other shape meets it at once; sliding along it or away from it does not.
  btTransform ahead = start_;
  ahead.setOrigin(start_.getOrigin() + ToBullet(direction_ * std::min(kTouchProbe, distance_)));
  const float further = SignedDistance(shape_, ahead, convex, pose);
  if (!(further < std::min(atStart, 0.0f) - kTouchDistance * 0.1f)) return false;
  contact.object = &object;
  contact.fraction = 0;
  contact.point = point;
  contact.normal = -ToBullet(direction_);
  return true;
}

bool ConvexCaster::Meet(const Candidate& candidate, float within, SweepContact& contact) const {
  const btCollisionObject& object = *candidate.object;
  // Boxes that already meet where the sweep starts: the shapes may touch.
  if (sphereRadius_ < 0 && candidate.entry <= 0) {
    if (const std::optional<bool> met = MeetFromTouch(object, contact)) return *met && contact.fraction < within;
  }
  // A sphere cast whose start is known to be clear of the target (queries have settled
  // their start overlaps already) has an exact answer for the usual shapes.
  if (sphereRadius_ >= 0 && startOverlap_ == StartOverlap::Report) {
    if (const std::optional<bool> met = MeetExactly(object, contact)) {
      contact.object = &object;
      return *met && contact.fraction < within;
    }
  }
  SingleContactCallback callback(within);
  btCollisionWorld::objectQuerySingle(&shape_, start_, end_, const_cast<btCollisionObject*>(&object),
                                      object.getCollisionShape(), object.getWorldTransform(), callback, 0);
  if (!callback.found) return MeetAlongPath(object, within, contact) && (sphereRadius_ >= 0 || !OnlyGrazes(object, contact));
  contact = callback.contact;
  return sphereRadius_ >= 0 || !OnlyGrazes(object, contact);
}

bool ConvexCaster::MeetAlongPath(const btCollisionObject& object, float within, SweepContact& contact) const {
  // Bullet's sweep advances along the closest points' normal, which two faces meeting flat
  // on leave to rounding: now and then it lets a plate run straight into another one's face.
  // The separation of two convex shapes, one moved along a line, is a convex function of
  // the distance moved that changes by no more than the distance, so its lowest point is
  // found by narrowing a bracket, and the first touch before it by halving.
  const btCollisionShape& target = *object.getCollisionShape();
  const float reach = distance_ * std::min(within, 1.0f);
  if (!target.isConvex() || reach <= 0) return false;
  const auto& convex = static_cast<const btConvexShape&>(target);
  const btTransform& pose = object.getWorldTransform();
  const auto separation = [&](float at, btVector3* onTarget = nullptr) {
    btTransform moved = start_;
    moved.setOrigin(start_.getOrigin() + ToBullet(direction_ * at));
    return onTarget ? SignedDistance(shape_, moved, convex, pose, onTarget) : SignedDistance(shape_, moved, convex, pose);
  };
  constexpr float kOverlap = -kTouchDistance * 0.1f;
  float lo = 0, hi = reach;
  float atLo = separation(lo), atHi = separation(hi);
  if (atLo <= kOverlap) return false;  // overlapping at the start: the start's rules decide
  float inside = atHi <= kOverlap ? hi : -1;
  // Golden-section narrowing towards the nearest point, stopped as soon as the shapes are
  // found overlapping, or the four separations known show that they cannot overlap (a plate
  // sliding along a neighbour's side stops at the first four).
  constexpr float kGolden = 0.618034f;
  float left = hi - kGolden * (hi - lo), right = lo + kGolden * (hi - lo);
  float atLeft = separation(left), atRight = separation(right);
  while (inside < 0 && hi - lo > kPathPrecision &&
         ConvexLowerBound(lo, atLo, left, atLeft, right, atRight, hi, atHi) <= kOverlap) {
    if (atLeft <= kOverlap) inside = left;
    else if (atRight <= kOverlap) inside = right;
    else if (atLeft < atRight) {
      hi = right, atHi = atRight;
      right = left, atRight = atLeft;
      left = hi - kGolden * (hi - lo), atLeft = separation(left);
    } else {
      lo = left, atLo = atLeft;
      left = right, atLeft = atRight;
      right = lo + kGolden * (hi - lo), atRight = separation(right);
    }
  }
  if (inside < 0) return false;
  // The first touch lies between the start, apart, and there.
  float apart = 0, into = inside;
  while (into - apart > kTouchPrecision) {
    const float middle = (apart + into) / 2;
    (separation(middle) <= 0 ? into : apart) = middle;
  }
  btVector3 point;
  separation(apart, &point);
  contact.object = &object;
  contact.fraction = apart / distance_;
  contact.point = point;
  contact.normal = -ToBullet(direction_);
  return contact.fraction < within;
}

bool ConvexCaster::OnlyGrazes(const btCollisionObject& object, const SweepContact& contact) const {
  // Bullet's sweep stops wherever the two come within its contact distance, also where one
  // only passes the other's corner or slides along its face, which two convex shapes do
  // without ever overlapping; whether it does depends on rounding. Such a touch is no hit.
  const btCollisionShape& target = *object.getCollisionShape();
  if (!target.isConvex()) return false;
  const auto& convex = static_cast<const btConvexShape&>(target);
  const float at = contact.fraction * distance_;
  const float reach = std::min(kTouchProbe, distance_ - at);
  if (reach <= 0) return false;
  btTransform there = start_, further = start_;
  there.setOrigin(start_.getOrigin() + ToBullet(direction_ * at));
  further.setOrigin(start_.getOrigin() + ToBullet(direction_ * (at + reach)));
  const float atContact = SignedDistance(shape_, there, convex, object.getWorldTransform());
  const float beyond = SignedDistance(shape_, further, convex, object.getWorldTransform());
  return !(beyond < std::min(atContact, 0.0f) - kTouchDistance * 0.1f);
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
  float best = std::min(1.0f, within / distance_);
  SweepContact nearest;
  for (const Candidate& candidate : candidates_) {
    if (candidate.entry >= best) break;  // no box left that starts nearer than the hit
    SweepContact contact;
    if (Meet(candidate, best, contact) && contact.fraction < best) {
      best = contact.fraction;
      nearest = contact;
    }
  }
  if (!nearest.object) return false;
  hit = ToHit(nearest);
  return true;
}

std::vector<RaycastHit> ConvexCaster::All() {
  std::vector<RaycastHit> hits;
  if (startOverlap_ == StartOverlap::Report)
    for (const btCollisionObject* object : atStart_) hits.push_back(StartHit(object));
  for (const Candidate& candidate : candidates_) {
    SweepContact contact;
    if (Meet(candidate, 1, contact)) hits.push_back(ToHit(contact));
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace eng::detail
