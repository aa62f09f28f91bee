#pragma once
// A kinematic body: it moves only where it is told to, carrying every collider on its
// object and below it (up to the next body down). Moves asked for with MovePosition and
// MoveRotation happen at the next physics step, where the object's transform goes to the
// new pose; setting the transform directly moves the body too. Bodies are not simulated:
// no gravity, no forces, no pushing.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  Vector3 position() const;
  Quaternion rotation() const;
  // The last call before a physics step wins; a body that is switched off forgets it.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // Sweeps every solid collider of this body, each from where it stands now, along
  // direction for up to maxDistance, and reports the nearest collider met: never one of
  // this body's own, never a trigger unless asked, and only on layers the collision
  // matrix lets meet the swept collider's. Colliders the body already overlaps at the
  // start are passed through (there is no telling which way they lie); one it merely
  // touches counts when the sweep moves into it. False for a body that is switched off.
  bool SweepTest(const Vector3& direction, float maxDistance, RaycastHit& hit,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // The same sweep, every collider met (each once per collider of this body that meets it),
  // nearest first; `hits` is cleared first.
  void SweepTestAll(const Vector3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

  // This body's colliders as of the last time the world followed the transforms.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  bool isInWorld() const { return world_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Collider;
  friend class PhysicsWorld;

  // At the physics step: the transform goes where the moves asked.
  void ApplyPendingMove();
  void ForgetColliders();

  PhysicsWorld* world_ = nullptr;
  std::vector<Collider*> colliders_;
  std::optional<Vector3> pendingPosition_;
  std::optional<Quaternion> pendingRotation_;
};

}  // namespace eng
