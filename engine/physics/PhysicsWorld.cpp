/*
 * Holds the registered colliders in a Bullet collision world and answers casts, overlaps and
 * sweeps against it. Colliders and bodies enter and leave through Add and Remove, and each change
 * to a collider's shape, pose or filtering stamps a new content version. Every query checks its
 * input, syncs the colliders to their transforms and then hands a ConvexCaster the shape to move.
 * A step applies the bodies' moves, syncs, and only then updates the triggers, so those see the
 * new poses.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ConvexCaster.h"
#include "engine/physics/detail/ShapeCache.h"
#include "engine/physics/detail/TriggerTracker.h"
#include "engine/platform/Log.h"

namespace eng {

using detail::CastFilter;
using detail::ConvexCaster;
using detail::StartOverlap;

namespace {
// The limit handed to Nearest while no hit has been found that could narrow the search.
constexpr float kEndless = std::numeric_limits<float>::infinity();

// Bullet gives an object a broadphase handle when it is added and clears it on removal. Being
// listed in colliders_ is not enough: a collider without a shape is registered but not in Bullet.
bool InBullet(const btCollisionObject& object) { return object.getBroadphaseHandle() != nullptr; }

// Shared by every world, so a world made after another never hands out a version the
// first one did.
unsigned long long g_latestContentVersion = 0;

CastFilter QueryFilter(int layerMask, QueryTriggerInteraction triggers) {
  CastFilter filter;
  filter.layerMask = layerMask;
  filter.hitTriggers = triggers == QueryTriggerInteraction::Collide;
  return filter;
}

// A body's sweep meets what the layer matrix lets its collider's layer meet, never itself.
CastFilter BodySweepFilter(const Rigidbody& body, const Collider& collider, const LayerCollisionMatrix& matrix,
                           QueryTriggerInteraction triggers) {
  // The full mask lets every layer through, leaving the choice to the matrix row of castLayer.
  CastFilter filter = QueryFilter(~0, triggers);
  filter.ownBody = &body;
  filter.matrix = &matrix;
  filter.castLayer = collider.layer();
  return filter;
}
}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      bullet_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), configuration_.get())),
      triggers_(std::make_unique<detail::TriggerTracker>()),
      shapes_(std::make_unique<detail::ShapeCache>()) {
  // Colliders report their own moves; Bullet need not re-measure every object per step.
  bullet_->setForceUpdateAllAabbs(false);
  // Bullet keeps a plain pointer to this filter, which belongs to triggers_, so the tracker must
  // outlive the Bullet world.
  bullet_->getPairCache()->setOverlapFilterCallback(&triggers_->broadphaseFilter());
  ContentChanged();
}

void PhysicsWorld::ContentChanged() { contentVersion_ = ++g_latestContentVersion; }

PhysicsWorld::~PhysicsWorld() {
  // Whatever still stands in the world outlives it only as a component: it lets go here.
  for (Collider* c : colliders_) {
    if (InBullet(*c->object_)) bullet_->removeCollisionObject(c->object_.get());
    // With world_ null, isInWorld turns false and another world's Add will accept the collider.
    c->world_ = nullptr;
  }
  for (Rigidbody* body : bodies_) {
    body->ForgetColliders();
    body->world_ = nullptr;
  }
  // Members are destroyed in reverse order, which would take triggers_ and its pair filter before
  // bullet_. Resetting here ends the Bullet world while the filter, broadphase and dispatcher it
  // points to still exist.
  bullet_.reset();
}

void PhysicsWorld::Step() {
  // Moves come before the sync, so colliders reach their bodies' new poses within the same step.
  for (Rigidbody* body : bodies_) body->ApplyPendingMove();
  SyncTransforms();
  triggers_->Update(*bullet_, layerMatrix_);
}

void PhysicsWorld::SyncTransforms() {
  // Every pose change anywhere bumps the latest transform version: while it stands still,
  // and no body or shape changed, every collider is where it should be.
  const unsigned long long latest = Transform::latestVersion();
  // syncedEpoch_ starts at 0 and attachmentEpoch_ at 1, so the first call makes a full pass.
  if (latest == syncedPoseVersion_ && attachmentEpoch_ == syncedEpoch_ && !shapesChanged_) return;
  for (Collider* c : colliders_) c->SyncPose();
  // This stores the version read before the loop: a transform that changed during the loop leaves
  // a newer one behind, and the next call syncs again.
  syncedPoseVersion_ = latest;
  syncedEpoch_ = attachmentEpoch_;
  shapesChanged_ = false;
}

void PhysicsWorld::Add(Collider& collider) {
  if (collider.world_) return;
  collider.world_ = this;
  // The index is the slot the next line fills; Remove relies on it to find the collider without a
  // search.
  collider.registryIndex_ = colliders_.size();
  colliders_.push_back(&collider);
  collider.syncedVersion_ = 0;  // a full catch-up with the transform
  collider.SyncPose();
  // SyncPose may already have put the object into Bullet through ReplaceShape, and an object must
  // not be added twice.
  if (collider.shape_ && !InBullet(*collider.object_)) bullet_->addCollisionObject(collider.object_.get());
  ContentChanged();
}

// Takes the collider out in constant time by moving the last one into its slot. With five
// colliders, removing index 2 puts the one from index 4 there, sets its registryIndex_ to 2 and
// drops the tail. If the collider is itself the last, it is written over itself and popped. The
// order of colliders_ is therefore not stable.
void PhysicsWorld::Remove(Collider& collider) {
  if (collider.world_ != this) return;
  if (InBullet(*collider.object_)) bullet_->removeCollisionObject(collider.object_.get());
  // The tracker is told while the collider is still registered, so it keeps no record of one that
  // may be about to be destroyed.
  triggers_->Forget(collider);
  Collider* last = colliders_.back();
  colliders_[collider.registryIndex_] = last;
  last->registryIndex_ = collider.registryIndex_;
  colliders_.pop_back();
  collider.world_ = nullptr;
  ContentChanged();
}

size_t PhysicsWorld::sharedShapeCount() const { return shapes_->size(); }
size_t PhysicsWorld::idleShapeCount() const { return shapes_->idleCount(); }
void PhysicsWorld::ReleaseIdleShapes() { shapes_->ReleaseIdle(); }

void PhysicsWorld::ReplaceShape(Collider& collider, std::shared_ptr<btConvexShape> shape, const btTransform& pose) {
  btCollisionObject& object = *collider.object_;
  // The broadphase box was measured from the old shape, so the object leaves first. Shape and pose
  // are both set before it is added again, because adding measures the box from them. With a null
  // shape it stays out of Bullet but remains registered.
  if (InBullet(object)) bullet_->removeCollisionObject(&object);
  collider.shape_ = std::move(shape);
  object.setCollisionShape(collider.shape_.get());
  object.setWorldTransform(pose);
  if (collider.shape_) bullet_->addCollisionObject(&object);
  ContentChanged();
}

void PhysicsWorld::MoveTo(Collider& collider, const btTransform& pose) {
  btCollisionObject& object = *collider.object_;
  object.setWorldTransform(pose);
  // A new world transform alone does not move the object's box in the broadphase tree; without
  // this, queries and pairs would still find it at its old place.
  if (InBullet(object)) bullet_->updateSingleAabb(&object);
  ContentChanged();
}

void PhysicsWorld::Refilter(Collider& collider) {
  btCollisionObject& object = *collider.object_;
  if (!InBullet(object)) return;
  // The pair filter is asked when a pair forms, so existing pairs keep the old decision until the
  // object leaves and enters again.
  bullet_->removeCollisionObject(&object);
  bullet_->addCollisionObject(&object);
  ContentChanged();
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (body.world_) return;
  body.world_ = this;
  bodies_.push_back(&body);
  // A new body can change which one a collider belongs to without any transform moving; the bumped
  // epoch stops SyncTransforms from returning early.
  ++attachmentEpoch_;
  ContentChanged();
}

void PhysicsWorld::Remove(Rigidbody& body) {
  if (body.world_ != this) return;
  std::erase(bodies_, &body);
  body.world_ = nullptr;
  ++attachmentEpoch_;
  ContentChanged();
}

bool PhysicsWorld::ValidCast(const char* query, const Ray& ray, float radius, float maxDistance) const {
  if (!detail::IsFinite(ray.origin) || !detail::IsFinite(ray.direction)) {
    Log::Error("{0}: the ray's origin and direction must be finite", query);
    return false;
  }
  // Normalizing a zero vector would divide by zero and pass NaN on to the caster.
  if (glm::length(ray.direction) == 0.0f) {
    Log::Error("{0}: the ray has no direction", query);
    return false;
  }
  // The negated comparison also catches NaN, which fails every ordering test; infinity passes it
  // and is caught by isfinite.
  if (!(radius >= 0.0f) || !std::isfinite(radius)) {
    Log::Error("{0}: radius {1} is not a finite size of 0 or more", query, radius);
    return false;
  }
  if (std::isnan(maxDistance)) {
    Log::Error("{0}: maxDistance is not a number", query);
    return false;
  }
  // Infinity is a valid reach. A negative one is refused without a log entry, unlike the errors
  // above.
  return maxDistance >= 0.0f;  // a negative reach meets nothing
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers, RaycastHit& hit) {
  if (!ValidCast("SphereCast", ray, radius, maxDistance)) return false;
  SyncTransforms();
  btSphereShape sphere(radius);
  // The direction is normalized so that distances are in world units: direction (0, 0, 2) with
  // maxDistance 5 reaches 5 units, not 10.
  ConvexCaster caster(*bullet_, sphere, detail::MakeTransform(ray.origin), glm::normalize(ray.direction), maxDistance,
                      QueryFilter(layerMask, triggers), StartOverlap::Report);
  return caster.Nearest(hit, kEndless);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                                    QueryTriggerInteraction triggers) {
  if (!ValidCast("SphereCastAll", ray, radius, maxDistance)) return {};
  SyncTransforms();
  btSphereShape sphere(radius);
  ConvexCaster caster(*bullet_, sphere, detail::MakeTransform(ray.origin), glm::normalize(ray.direction), maxDistance,
                      QueryFilter(layerMask, triggers), StartOverlap::Report);
  return caster.All();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
  // An overlap is a cast with no reach, so the forward direction is only there to satisfy the
  // check and the caster. The result keeps the order of the caster's hits.
  if (!ValidCast("OverlapSphere", Ray(center, kForward), radius, 0)) return {};
  SyncTransforms();
  btSphereShape sphere(radius);
  ConvexCaster caster(*bullet_, sphere, detail::MakeTransform(center), kForward, 0, QueryFilter(layerMask, triggers),
                      StartOverlap::Report);
  std::vector<Collider*> found;
  for (const RaycastHit& hit : caster.All()) found.push_back(hit.collider);
  return found;
}

// Appends to hits without clearing it, and leaves it untouched when the input is refused. Each
// solid collider of the body is cast on its own from its current pose, so something two of them
// meet can be listed twice.
void PhysicsWorld::SweepAll(Rigidbody& body, const Vector3& direction, float maxDistance,
                            QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
  if (!ValidCast("SweepTest", Ray(body.position(), direction), 0, maxDistance)) return;
  SyncTransforms();
  const Vector3 unit = glm::normalize(direction);
  for (Collider* c : body.colliders_) {
    // The body's own triggers do not sweep, and a collider without a shape has nothing to cast.
    if (c->isTrigger() || !c->isInWorld()) continue;
    const CastFilter filter = BodySweepFilter(body, *c, layerMatrix_, triggers);
    ConvexCaster caster(*bullet_, *c->shape(), c->object_->getWorldTransform(), unit, maxDistance, filter,
                        StartOverlap::PassThrough);
    for (const RaycastHit& hit : caster.All())
      if (hit.distance <= maxDistance) hits.push_back(hit);
  }
  // Each cast gives its own list, so the joined one needs sorting; hits at equal distance keep the
  // order of the body's colliders.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

bool PhysicsWorld::Sweep(Rigidbody& body, const Vector3& direction, float maxDistance, QueryTriggerInteraction triggers,
                         RaycastHit& hit) {
  if (!ValidCast("SweepTest", Ray(body.position(), direction), 0, maxDistance)) return false;
  SyncTransforms();
  const Vector3 unit = glm::normalize(direction);
  bool found = false;
  for (Collider* c : body.colliders_) {
    if (c->isTrigger() || !c->isInWorld()) continue;
    const CastFilter filter = BodySweepFilter(body, *c, layerMatrix_, triggers);
    ConvexCaster caster(*bullet_, *c->shape(), c->object_->getWorldTransform(), unit, maxDistance, filter,
                        StartOverlap::PassThrough);
    RaycastHit nearer;
    // The best distance so far limits the next cast: after a hit at 3, the following collider
    // searches only up to 3. The result goes into a separate variable, so a miss cannot disturb
    // the hit already held.
    if (caster.Nearest(nearer, found ? hit.distance : kEndless)) {
      hit = nearer;
      found = true;
    }
  }
  return found;
}

}  // namespace eng
