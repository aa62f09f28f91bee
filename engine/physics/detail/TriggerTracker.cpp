/*
 * Turns the broadphase's list of nearby pairs into trigger enters and exits by comparing this
 * step's exact overlaps with those of the step before. Update builds a fresh map of pairs that
 * pass MayMeet and Overlapping, queues the differences, stores the new map and only then calls out
 * through Tell. The stored map is all that carries over between steps, so a pair taken out by
 * Forget gives no exit later.
 */
#include "engine/physics/detail/TriggerTracker.h"

#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ConvexDistance.h"

namespace eng::detail {

namespace {

Collider* ColliderOf(const btBroadphaseProxy* proxy) {
  return Collider::FromCollisionObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

struct TriggerPairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const Collider* a = ColliderOf(proxy0);
    const Collider* b = ColliderOf(proxy1);
    return a && b && (a->isTrigger() || b->isTrigger());
  }
};

bool MayMeet(const Collider& a, const Collider& b, const LayerCollisionMatrix& matrix) {
  if (!a.isInWorld() || !b.isInWorld() || !(a.isTrigger() || b.isTrigger())) return false;
  const Rigidbody* bodyA = a.attachedRigidbody();
  const Rigidbody* bodyB = b.attachedRigidbody();
  // Two missing bodies are ruled out here, so the equality below can only mean that both colliders
  // belong to the same Rigidbody. One body against a collider without one passes.
  if (!bodyA && !bodyB) return false;
  if (bodyA == bodyB) return false;
  return matrix.CanMeet(a.layer(), b.layer());
}

bool Overlapping(const Collider& a, const Collider& b) {
  // The broadphase compares bounding boxes only, so the shapes themselves are measured here. Zero
  // counts, so shapes that just touch overlap.
  return SignedDistance(*a.shape(), a.collisionObject()->getWorldTransform(), *b.shape(),
                        b.collisionObject()->getWorldTransform()) <= 0;
}

// The components that hear of `self`'s trigger contacts.
std::vector<Ref<Component>> Listeners(const Collider& self) {
  // Gathered as a list of its own before any callback runs, since a callback may change the
  // components being walked.
  std::vector<Ref<Component>> listeners;
  auto collect = [&](const GameObject* go) {
    for (auto& c : go->components())
      if (c->isActiveAndEnabled()) listeners.emplace_back(c.get());
  };
  collect(self.gameObject());
  if (const Rigidbody* body = self.attachedRigidbody(); body && body->gameObject() != self.gameObject())
    collect(body->gameObject());
  return listeners;
}

enum class Contact { Enter, Exit };

// Each side hears of the other, the first while both still stand in the world.
void Tell(Contact contact, const Ref<Collider>& selfRef, const Ref<Collider>& otherRef) {
  Collider* self = selfRef.get();
  Collider* other = otherRef.get();
  if (!self || !other) return;
  // An exit needs only that both colliders still exist, so one switched off by an earlier listener
  // is still reported as leaving.
  if (contact == Contact::Enter && !(self->isInWorld() && other->isInWorld())) return;
  for (const Ref<Component>& ref : Listeners(*self)) {
    Component* listener = ref.get();
    // Checked again for each listener, as the one before may have disabled this one or destroyed
    // the other collider.
    if (!listener || !listener->isActiveAndEnabled() || !otherRef) continue;
    if (contact == Contact::Enter)
      listener->OnTriggerEnter(other);
    else
      listener->OnTriggerExit(other);
  }
}

}  // namespace

TriggerTracker::TriggerTracker() : filter_(std::make_unique<TriggerPairFilter>()) {}
TriggerTracker::~TriggerTracker() = default;

TriggerTracker::Key TriggerTracker::KeyOf(const Collider& a, const Collider& b) {
  // The smaller ID goes first, so 7 with 3 and 3 with 7 both give {3, 7} and a pair is recognised
  // whichever way round it is reported.
  const uint64_t ia = a.GetInstanceID(), ib = b.GetInstanceID();
  return ia < ib ? Key{ia, ib} : Key{ib, ia};
}

void TriggerTracker::Update(btCollisionWorld& world, const LayerCollisionMatrix& matrix) {
  world.computeOverlappingPairs();
  std::map<Key, Pair> now;
  btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    Collider* a = ColliderOf(pairs[i].m_pProxy0);
    Collider* b = ColliderOf(pairs[i].m_pProxy1);
    if (!a || !b || !MayMeet(*a, *b, matrix) || !Overlapping(*a, *b)) continue;
    // The trigger speaks first.
    if (!a->isTrigger()) std::swap(a, b);
    now.emplace(KeyOf(*a, *b), Pair{a, b});
  }

  // Exits first: a collider that moves from one trigger into the next leaves before it enters.
  std::vector<std::pair<Contact, Pair>> contacts;
  for (auto& [key, pair] : overlaps_)
    if (!now.count(key)) contacts.emplace_back(Contact::Exit, pair);
  for (auto& [key, pair] : now)
    if (!overlaps_.count(key)) contacts.emplace_back(Contact::Enter, pair);
  // Stored before any listener runs, so a Forget called from a listener edits the new set; the
  // queued contacts are copies and stay intact.
  overlaps_ = std::move(now);

  // Listeners may switch colliders off or destroy them; each contact checks again.
  for (auto& [contact, pair] : contacts) {
    Tell(contact, pair.a, pair.b);
    Tell(contact, pair.b, pair.a);
  }
}

void TriggerTracker::Forget(const Collider& collider) {
  std::erase_if(overlaps_, [&](const auto& entry) {
    const Pair& pair = entry.second;
    return pair.a.get() == &collider || pair.b.get() == &collider || !pair.a || !pair.b;
  });
}

}  // namespace eng::detail
