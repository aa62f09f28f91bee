#pragma once
// Keeps the set of collider pairs that overlap with a trigger among them, step to step, and
// sends OnTriggerEnter when a pair starts to overlap and OnTriggerExit when it stops. A pair
// counts when one of the two is a trigger, at least one of them belongs to a Rigidbody (two
// colliders that never move never start or stop touching), they belong to different bodies
// and the layer collision matrix lets their layers meet. Each side hears of the other: every
// enabled component on the collider's object, and on its body's object when that is
// another one. A collider leaving the world ends its overlaps without exits.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/Object.h"

class btCollisionWorld;
struct btOverlapFilterCallback;

namespace eng {

class Collider;
class LayerCollisionMatrix;

namespace detail {

class TriggerTracker {
 public:
  TriggerTracker();
  ~TriggerTracker();

  // Only pairs with a trigger in them are kept by the broadphase at all.
  btOverlapFilterCallback& broadphaseFilter() { return *filter_; }
  // Finds this step's overlaps and sends the enters and exits.
  void Update(btCollisionWorld& world, const LayerCollisionMatrix& matrix);
  void Forget(const Collider& collider);
  size_t overlapCount() const { return overlaps_.size(); }

 private:
  using Key = std::pair<uint64_t, uint64_t>;
  struct Pair {
    Ref<Collider> a, b;
  };
  static Key KeyOf(const Collider& a, const Collider& b);

  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::map<Key, Pair> overlaps_;
};

}  // namespace detail
}  // namespace eng
