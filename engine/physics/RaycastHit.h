#pragma once
// What a cast or a sweep reports about one collider it met. The pointers are valid for the
// frame the query ran in; keep a Ref<Collider> to hold on to a collider across frames.
#include "engine/base/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
  Vector3 point{0};                // where the cast shape touched the collider (world)
  Vector3 normal{0};               // the collider's surface normal there, facing the cast
  float distance = 0;              // how far the cast travelled before touching

  Transform* transform() const;
};

// Whether a query meets colliders that are triggers.
enum class QueryTriggerInteraction { Ignore, Collide };

}  // namespace eng
