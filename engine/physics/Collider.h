#pragma once
// A collision volume on a game object. A collider takes part in casts, overlap queries,
// sweeps and trigger overlaps while it is enabled on an active object; disabling it,
// deactivating its object or destroying it takes it out of the physics world at once.
// It follows its transform's world pose, scale included: the world picks up a moved
// transform before every physics step and before every query.
//
// Colliders under a Rigidbody (on its object or below it, up to the next body down) belong
// to that body: they move and sweep together and never meet each other.
//
// A trigger reports OnTriggerEnter and OnTriggerExit to the components of both objects
// once per entry, after the physics step, when one side belongs to a Rigidbody (colliders
// that never move cannot start or stop touching; see detail/TriggerTracker.h).
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

class btCollisionObject;
class btConvexShape;

namespace eng {

class PhysicsWorld;
class Rigidbody;

namespace detail {
struct ShapeKey;
}

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool value);
  int layer() const;
  // The nearest Rigidbody on this object or up its hierarchy, or null.
  Rigidbody* attachedRigidbody() const;
  // The world-space box around the collider where it stands now.
  Bounds bounds() const;
  // Enabled on an active object and with a shape to collide with.
  bool isInWorld() const { return world_ != nullptr && shape_ != nullptr; }

  // For the physics world's queries.
  const btCollisionObject* collisionObject() const { return object_.get(); }
  const btConvexShape* shape() const { return shape_.get(); }
  static Collider* FromCollisionObject(const btCollisionObject* object);

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // Subclasses describe their Bullet shape at the object's world scale, centred on the
  // point that shapeCenter() names in the object's local space: the key holds the numbers
  // the shape is made from, and colliders whose keys agree share one shape. False: no
  // shape yet. BuildShape makes the shape of such a key, and nothing else.
  virtual bool DescribeShape(const Vector3& worldScale, detail::ShapeKey& key) const = 0;
  virtual std::unique_ptr<btConvexShape> BuildShape(const detail::ShapeKey& key) const = 0;
  virtual Vector3 shapeCenter() const = 0;
  // A shape parameter changed: the shape is rebuilt before its next use.
  void MarkShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  // Brings the collision object to the transform's pose; true when something changed.
  bool SyncPose();
  std::shared_ptr<btConvexShape> MakeShape(const Vector3& worldScale) const;
  void ResolveAttachedRigidbody();
  void DetachFromRigidbody();
  void LeaveWorld();

  std::unique_ptr<btCollisionObject> object_;
  std::shared_ptr<btConvexShape> shape_;  // shared with like colliders
  PhysicsWorld* world_ = nullptr;  // set while enabled on an active object
  size_t registryIndex_ = 0;       // place in the world's list
  Rigidbody* attached_ = nullptr;  // kept current by the world before each use
  unsigned long long syncedVersion_ = 0;
  unsigned attachmentEpoch_ = 0;
  Vector3 shapeScale_{0};
  bool shapeDirty_ = true;
  bool isTrigger_ = false;
};

}  // namespace eng
