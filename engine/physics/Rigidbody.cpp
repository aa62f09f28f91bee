/*
 * Holds requested moves until ApplyPendingMove writes them to the transform, and forwards sweeps
 * to the world in world_. Enabling adds the body to the physics module's world; disabling or
 * destroying it takes it out and clears the back pointers its colliders hold. Without a world, a
 * sweep finds nothing.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Rigidbody::~Rigidbody() {
  if (world_) world_->Remove(*this);
  ForgetColliders();
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::MovePosition(const Vector3& position) { pendingPosition_ = position; }
// Normalized on the way in, so the transform is handed a unit rotation: w = 2 with x, y, z = 0 is
// stored as w = 1.
void Rigidbody::MoveRotation(const Quaternion& rotation) { pendingRotation_ = glm::normalize(rotation); }

bool Rigidbody::SweepTest(const Vector3& direction, float maxDistance, RaycastHit& hit,
                          QueryTriggerInteraction triggers) {
  return world_ && world_->Sweep(*this, direction, maxDistance, triggers, hit);
}

void Rigidbody::SweepTestAll(const Vector3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                             QueryTriggerInteraction triggers) {
  // Cleared even without a world, so hits from an earlier call never pass for new ones.
  hits.clear();
  if (world_) world_->SweepAll(*this, direction, maxDistance, triggers, hits);
}

void Rigidbody::OnEnable() { PhysicsModule::Get().world().Add(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
  ForgetColliders();
  pendingPosition_.reset();
  pendingRotation_.reset();
}

void Rigidbody::ApplyPendingMove() {
  if (!pendingPosition_ && !pendingRotation_) return;
  Transform& t = *transform();
  if (pendingPosition_) t.setPosition(*pendingPosition_);
  if (pendingRotation_) t.setRotation(*pendingRotation_);
  pendingPosition_.reset();
  pendingRotation_.reset();
}

// Resets attached_ before dropping the list, so no listed collider still points at a destroyed
// body.
void Rigidbody::ForgetColliders() {
  // The colliders find their new body (or none) the next time the world follows them.
  for (Collider* c : colliders_) c->attached_ = nullptr;
  colliders_.clear();
}

}  // namespace eng
