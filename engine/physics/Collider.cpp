/*
 * Ties a component to its Bullet collision object, its place in the physics world and the body it
 * belongs to. Changes are only marked when made; SyncPose later compares versions and brings the
 * attachment, shape and pose up to date. The link to a body is held on both sides, here as a
 * pointer and there in a list, and the two are changed together.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btPolyhedralConvexShape.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/FaceData.h"
#include "engine/physics/detail/ShapeCache.h"

namespace eng {

namespace {
// The nearest switched-on body on the object or up its hierarchy.
Rigidbody* FindBody(const GameObject* object) {
  // A body on the object itself wins over one on a parent. Destroyed or switched-off bodies are
  // passed over and the search goes on upwards.
  for (const GameObject* go = object; go; go = go->parent())
    for (const auto& component : go->components()) {
      if (component->isDestroyed()) continue;
      if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->isActiveAndEnabled()) return body;
    }
  return nullptr;
}
}  // namespace

// FromCollisionObject reads this pointer back to get from a Bullet object to its collider.
Collider::Collider() : object_(std::make_unique<btCollisionObject>()) { object_->setUserPointer(this); }

Collider::~Collider() { LeaveWorld(); }

Collider* Collider::FromCollisionObject(const btCollisionObject* object) {
  return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

void Collider::setIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  if (isInWorld()) world_->Refilter(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  const bool fresh =
      world_ && syncedVersion_ == transform()->version() && attachmentEpoch_ == world_->attachmentEpoch();
  // The stored body counts only while neither the transform nor the world's attachments have
  // changed since the last sync. Otherwise the hierarchy is searched again, and the result is not
  // stored.
  return fresh ? attached_ : FindBody(gameObject());
}

Bounds Collider::bounds() const {
  // Syncing first brings pending moves and shape changes into the box.
  if (world_) world_->SyncTransforms();
  if (!isInWorld()) return Bounds(transform()->position(), Vector3(0));
  btVector3 min, max;
  shape_->getAabb(object_->getWorldTransform(), min, max);
  return Bounds::FromMinMax(detail::FromBullet(min), detail::FromBullet(max));
}

void Collider::MarkShapeChanged() {
  // Only a flag is set, so several setters in a row cost one rebuild at the next sync.
  shapeDirty_ = true;
  if (world_) world_->ShapeChanged();
}

void Collider::OnEnable() { PhysicsModule::Get().world().Add(*this); }

void Collider::OnDisable() { LeaveWorld(); }

void Collider::LeaveWorld() {
  if (world_) world_->Remove(*this);
  DetachFromRigidbody();
}

// Needs world_ to be set. Returns true when anything was out of date, even if the pose turns out
// the same.
bool Collider::SyncPose() {
  const Transform& t = *transform();
  const unsigned long long version = t.version();
  const bool moved = version != syncedVersion_;
  const bool bodiesChanged = attachmentEpoch_ != world_->attachmentEpoch();
  if (!moved && !bodiesChanged && !shapeDirty_) return false;
  syncedVersion_ = version;
  attachmentEpoch_ = world_->attachmentEpoch();
  if (moved || bodiesChanged) ResolveAttachedRigidbody();
  if (moved || shapeDirty_) {
    const Vector3 scale = t.lossyScale();
    const Quaternion rotation = t.rotation();
    // The local centre is scaled, then rotated: (1, 0, 0) at scale 2 with a quarter turn about Z
    // lands at (0, 2, 0) from the object.
    const btTransform pose = detail::MakeTransform(t.position() + rotation * (shapeCenter() * scale), rotation);
    // Scale is part of the shape's numbers, so a new scale needs another shape, while a plain move
    // or turn keeps the one it has.
    if (shapeDirty_ || scale != shapeScale_) {
      shapeDirty_ = false;
      shapeScale_ = scale;
      world_->ReplaceShape(*this, MakeShape(scale), pose);
    } else if (shape_ && !(object_->getWorldTransform() == pose)) {
      // A pose set again to what it was (a hole turned square on waking) costs nothing.
      world_->MoveTo(*this, pose);
    }
  }
  return true;
}

std::shared_ptr<btConvexShape> Collider::MakeShape(const Vector3& worldScale) const {
  detail::ShapeKey key;
  if (!DescribeShape(worldScale, key)) return nullptr;
  // BuildShape gets the key so that the shape matches the numbers it is filed under.
  return world_->shapes().Get(key, [this](const detail::ShapeKey& described) {
    std::unique_ptr<btConvexShape> shape = BuildShape(described);
    // Boxes and hulls keep their face planes: casts onto a face are answered from them.
    if (shape && shape->isPolyhedral()) detail::InitializeFaceData(static_cast<btPolyhedralConvexShape&>(*shape));
    return shape;
  });
}

void Collider::ResolveAttachedRigidbody() {
  Rigidbody* body = FindBody(gameObject());
  // Returning here also keeps this collider from being listed twice on the same body.
  if (body == attached_) return;
  DetachFromRigidbody();
  attached_ = body;
  if (body) body->colliders_.push_back(this);
  if (world_) world_->ContentChanged();  // hits on this collider name another body now
}

void Collider::DetachFromRigidbody() {
  if (!attached_) return;
  // Without this the body would keep a pointer to a collider that may be about to be destroyed.
  std::erase(attached_->colliders_, this);
  attached_ = nullptr;
}

}  // namespace eng
