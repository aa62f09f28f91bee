#pragma once
// The physics world: every collider that is switched on, kept in a Bullet collision world
// (a dynamic AABB tree broadphase), and the queries and trigger overlaps run against it.
// The PhysicsModule owns the one world of the process and steps it with the engine.
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/RaycastHit.h"

class btCollisionWorld;
class btCollisionObject;
class btConvexShape;
class btTransform;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;

namespace eng {

class Collider;
class Rigidbody;

namespace detail {
class ShapeCache;
class TriggerTracker;
}

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step: bodies make their moves, colliders follow their transforms, then the
  // trigger enters and exits of the step are sent.
  void Step();
  // Colliders whose transforms changed since they last followed them do so now. Queries
  // call it themselves.
  void SyncTransforms();

  // Casts a sphere (radius 0: a ray) from ray.origin along ray.direction. A collider the
  // sphere already overlaps at the origin is met at distance 0, at the origin, with the
  // normal facing back along the ray; nothing behind the origin is met.
  bool SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                  RaycastHit& hit);
  // Every collider the sphere meets, nearest first.
  std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                        QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                       QueryTriggerInteraction triggers);
  void SweepAll(Rigidbody& body, const Vector3& direction, float maxDistance, QueryTriggerInteraction triggers,
                std::vector<RaycastHit>& hits);
  bool Sweep(Rigidbody& body, const Vector3& direction, float maxDistance, QueryTriggerInteraction triggers,
             RaycastHit& hit);

  LayerCollisionMatrix& layerMatrix() { return layerMatrix_; }
  const LayerCollisionMatrix& layerMatrix() const { return layerMatrix_; }
  const Vector3& gravity() const { return gravity_; }
  void setGravity(const Vector3& g) { gravity_ = g; }

  // Changes whenever a query could answer differently: a collider joins or leaves, moves,
  // changes shape, trigger flag or body, or a body comes or goes. Colliders follow their
  // transforms only when synced, so read it after SyncTransforms. Never repeats in a
  // process, not even across worlds.
  unsigned long long contentVersion() const { return contentVersion_; }

  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }

  // Colliders of the same kind and size share one built shape, and shapes no collider uses
  // any more are kept a while for the next board (see detail/ShapeCache.h).
  size_t sharedShapeCount() const;
  size_t idleShapeCount() const;
  // Lets the kept shapes that no collider uses go (memory is short, or a test starts clean).
  void ReleaseIdleShapes();

 private:
  friend class Collider;
  friend class Rigidbody;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  // Swaps the collider's shape; the collision object leaves and re-enters the broadphase.
  void ReplaceShape(Collider& collider, std::shared_ptr<btConvexShape> shape, const btTransform& pose);
  void MoveTo(Collider& collider, const btTransform& pose);
  // The broadphase forgets and re-finds the collider's pairs (its trigger flag changed).
  void Refilter(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  unsigned attachmentEpoch() const { return attachmentEpoch_; }
  void ContentChanged();
  void ShapeChanged() { shapesChanged_ = true; }
  detail::ShapeCache& shapes() { return *shapes_; }

  bool ValidCast(const char* query, const Ray& ray, float radius, float maxDistance) const;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btCollisionWorld> bullet_;
  std::unique_ptr<detail::TriggerTracker> triggers_;
  std::unique_ptr<detail::ShapeCache> shapes_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  LayerCollisionMatrix layerMatrix_;
  Vector3 gravity_{0, -9.81f, 0};
  unsigned attachmentEpoch_ = 1;  // bumped when a body comes or goes
  unsigned long long contentVersion_ = 0;
  // What the colliders were last brought up to.
  unsigned long long syncedPoseVersion_ = 0;
  unsigned syncedEpoch_ = 0;
  bool shapesChanged_ = false;
};

}  // namespace eng
