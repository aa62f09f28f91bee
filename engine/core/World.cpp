/*
 * Drives components through waking, starting, per-frame calls, stopping and destruction, using one
 * shared state. An enabled component first waits for Start, then joins a pending list, and is
 * merged into the sorted running list before the next pass over it. Hooks may enable, disable or
 * destroy objects at nearly every step, so identities are recorded before hooks run and checked
 * before a pointer is used again. Destruction is either queued until FlushDestroys or done at
 * once.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutineRunner.h"

namespace eng {

namespace {
struct PendingDestroy {
  Object* target;
  ObjectId id;
};

// The id is stored beside the pointer because the component may be freed while it waits; the
// pointer may be followed only after the id proves alive.
struct PendingStart {
  Component* component;
  ObjectId id;
};

struct State {
  std::vector<Component*> running;     // sorted by (execution order, sequence); null = removed
  std::vector<Component*> pendingAdd;  // joins `running` at the next safe point
  bool listDirty = false;
  int iterating = 0;
  std::vector<PendingStart> pendingStart;  // checked by identity: entries may die first
  std::vector<PendingDestroy> pendingDestroy;
  unsigned long long nextSequence = 1;
};

State& state() {
  static State s;
  return s;
}


void StopRoutines(Component* c) { c->StopAllCoroutines(); }

template <class Call>
void Iterate(Call&& call) {
  State& s = state();
  ++s.iterating;
  // The list keeps its length during a pass: removals leave a null in place, additions wait in
  // pendingAdd, and FlushListChanges does nothing while the counter is above zero.
  const size_t count = s.running.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = s.running[i];
    if (c) call(c);
  }
  --s.iterating;
}
}  // namespace

void World::Wake(std::vector<Component*>& batch) {
  // The sort must be stable, so components of equal order keep the order in which the caller
  // gathered them.
  std::stable_sort(batch.begin(), batch.end(),
                   [](Component* a, Component* b) { return a->executionOrder() < b->executionOrder(); });
  // A hook may destroy components of this batch (even itself) at once, so each one is
  // looked up by identity before it is touched.
  std::vector<ObjectId> ids;
  ids.reserve(batch.size());
  for (Component* c : batch) ids.push_back(c->id());
  for (size_t i = 0; i < batch.size(); ++i) {
    Component* c = batch[i];
    if (!Object::IsAlive(ids[i]) || c->destroyed_ || !c->owner_->activeInHierarchy()) continue;
    if (!c->awoken_) {
      // Set before the call, so an Awake that leads back here doesn't run twice. A disabled
      // component on an active object still gets Awake, but not OnEnable.
      c->awoken_ = true;
      c->Awake();
      if (!Object::IsAlive(ids[i])) continue;
    }
    if (c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy()) EnableOne(c);
  }
}

void World::Stop(std::vector<Component*>& batch) {
  std::vector<ObjectId> ids;
  ids.reserve(batch.size());
  for (Component* c : batch) ids.push_back(c->id());
  for (size_t i = 0; i < batch.size(); ++i)
    if (Object::IsAlive(ids[i])) DisableOne(batch[i]);
}

void World::EnableOne(Component* c) {
  if (c->destroyed_ || c->running_) return;
  const ObjectId id = c->id();
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    // Awake may have destroyed or disabled the component or deactivated its object, so the
    // conditions are checked again.
    if (!Object::IsAlive(id) || c->destroyed_ || !c->enabled_ || !c->owner_->activeInHierarchy()) return;
  }
  // Set before OnEnable so that a hook which disables the component reaches DisableOne with
  // something to undo.
  c->running_ = true;
  c->OnEnable();
  if (!Object::IsAlive(id) || !c->running_) return;  // destroyed, or OnEnable disabled it again
  // A first enable waits for Start; a later one goes straight back to the running list.
  // startQueued_ stops off-and-on toggling from queuing the same component twice.
  if (!c->started_) {
    if (!c->startQueued_) {
      c->startQueued_ = true;
      state().pendingStart.push_back({c, c->id()});
    }
  } else {
    AddRunning(c);
  }
}

void World::DisableOne(Component* c) {
  if (!c->running_) return;
  // Cleared first, so a nested disable returns at once. By the time OnDisable runs, the component
  // has left the lists and its routines are stopped.
  c->running_ = false;
  RemoveRunning(c);
  StopRoutines(c);
  c->OnDisable();
}

void World::AddRunning(Component* c) {
  if (c->listIndex_ >= 0 || c->pendingIndex_ >= 0) return;
  State& s = state();
  // A re-enabled component gets a new number and so runs after others of the same execution order.
  c->sequence_ = s.nextSequence++;
  c->pendingIndex_ = static_cast<long long>(s.pendingAdd.size());
  s.pendingAdd.push_back(c);
  s.listDirty = true;
}

// The stored index finds the slot without a search. Slots are nulled rather than erased, which
// keeps the indices of the other components right until the next flush.
void World::RemoveRunning(Component* c) {
  State& s = state();
  if (c->listIndex_ >= 0) {
    s.running[static_cast<size_t>(c->listIndex_)] = nullptr;
    c->listIndex_ = -1;
    s.listDirty = true;
  }
  if (c->pendingIndex_ >= 0) {
    s.pendingAdd[static_cast<size_t>(c->pendingIndex_)] = nullptr;
    c->pendingIndex_ = -1;
  }
}

void World::FlushListChanges() {
  State& s = state();
  if (!s.listDirty || s.iterating > 0) return;
  // Nulls must go before sorting and merging, since the comparison follows the pointers.
  std::erase(s.running, nullptr);
  std::erase(s.pendingAdd, nullptr);
  auto byOrder = [](Component* a, Component* b) {
    const int oa = a->executionOrder(), ob = b->executionOrder();
    return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
  };
  std::sort(s.pendingAdd.begin(), s.pendingAdd.end(), byOrder);
  const size_t middle = s.running.size();
  s.running.insert(s.running.end(), s.pendingAdd.begin(), s.pendingAdd.end());
  // Removal kept the old part sorted, so a merge is enough. Running orders 0, 0, 5 with new ones
  // -1, 0 become -1, 0, 0, 0, 5, the new 0 coming after the old ones by sequence.
  std::inplace_merge(s.running.begin(), s.running.begin() + static_cast<long>(middle), s.running.end(), byOrder);
  s.pendingAdd.clear();
  for (size_t i = 0; i < s.running.size(); ++i) {
    s.running[i]->listIndex_ = static_cast<long long>(i);
    s.running[i]->pendingIndex_ = -1;
  }
  s.listDirty = false;
}

void World::RunPendingStarts() {
  State& s = state();
  // Starts may add components whose Start must also run before the frame's first Update.
  for (int round = 0; round < 64 && !s.pendingStart.empty(); ++round) {
    std::vector<PendingStart> batch;
    batch.swap(s.pendingStart);
    // Dead entries must be dropped before the sort reads their execution order.
    std::erase_if(batch, [](const PendingStart& p) { return !Object::IsAlive(p.id); });
    std::stable_sort(batch.begin(), batch.end(), [](const PendingStart& a, const PendingStart& b) {
      return a.component->executionOrder() < b.component->executionOrder();
    });
    for (const PendingStart& entry : batch) {
      if (!Object::IsAlive(entry.id)) continue;  // an earlier Start destroyed it
      Component* c = entry.component;
      // Cleared even if the component is skipped below, so one disabled before its Start can be
      // queued again when it is next enabled.
      c->startQueued_ = false;
      if (c->destroyed_ || c->started_ || !c->running_) continue;
      c->started_ = true;
      c->Start();
      if (Object::IsAlive(entry.id) && c->running_ && !c->destroyed_) AddRunning(c);
    }
  }
}

void World::FixedUpdateAll() {
  FlushListChanges();
  Iterate([](Component* c) { c->FixedUpdate(); });
}

void World::UpdateAll() {
  FlushListChanges();
  Iterate([](Component* c) { c->Update(); });
}

void World::LateUpdateAll() {
  FlushListChanges();
  Iterate([](Component* c) { c->LateUpdate(); });
}

size_t World::runningCount() {
  FlushListChanges();
  return state().running.size();
}

void World::QueueDestroy(Object* target) {
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if (c->destroyQueued_ || c->destroyed_) return;
    c->destroyQueued_ = true;
  } else {
    return;  // scenes are unloaded, not destroyed
  }
  state().pendingDestroy.push_back({target, target->id()});
}

void World::FlushDestroys() {
  State& s = state();
  for (size_t i = 0; i < s.pendingDestroy.size(); ++i) {
    // Copied, and looped by index, because OnDestroy may queue more and move the storage. Those
    // are destroyed in this same flush.
    const PendingDestroy entry = s.pendingDestroy[i];
    if (Object::IsAlive(entry.id)) DestroyNow(entry.target);
  }
  s.pendingDestroy.clear();
  FlushListChanges();
}

void World::DestroyNow(Object* target) {
  if (auto* go = dynamic_cast<GameObject*>(target)) DestroyGameObject(go);
  else if (auto* c = dynamic_cast<Component*>(target)) DestroyComponent(c);
}

void World::DestroyGameObject(GameObject* go) {
  // First every component of the subtree stops, then each learns it is destroyed, then the
  // memory goes; hooks see a whole hierarchy until the last of them has run, and a hook
  // that destroys part of the subtree meanwhile changes nothing.
  if (go->dying_) return;
  std::vector<Component*> all;
  go->Walk([&](GameObject& g) {
    g.destroyQueued_ = true;
    g.dying_ = true;
    for (auto& c : g.components_)
      if (!c->destroyed_) all.push_back(c.get());
    return true;
  });
  for (Component* c : all) DisableOne(c);
  for (Component* c : all) {
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    // A component that never awoke isn't told of its destruction.
    if (c->awoken_) c->OnDestroy();
  }
  // Routines are released while the whole subtree still exists, before the objects they may refer
  // to are freed.
  for (Component* c : all) {
    c->routines_.reset();
  }
  go->Walk([](GameObject& g) {
    g.activeInHierarchy_ = false;
    return true;
  });
  std::unique_ptr<GameObject> owned = go->DetachFromOwner();
  owned.reset();
}

void World::DestroyComponent(Component* c) {
  if (c->destroyed_ || c->owner_->dying_) return;
  DisableOne(c);
  c->destroyed_ = true;
  if (c->awoken_) c->OnDestroy();
  auto& list = c->owner_->components_;
  // Looked up only after the hooks have run, as they may have changed the list. Erasing it frees
  // the component.
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

// Components hold their own list positions, so none that is listed or queued may be used after
// this.
void World::Reset() { state() = State{}; }

}  // namespace eng
