/*
 * Hands out instances by key, reusing a put-away one when it can. A spawn takes or builds an
 * instance, marks it spawned, places and wakes it, then calls OnSpawn; a despawn unmarks it, calls
 * OnDespawn, deactivates it and files its id for reuse. All of this works on one shared state: a
 * record for each known instance, and a list of put-away ids for each key. Callbacks can re-enter
 * the pool or destroy objects, so handles are checked again after they run.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/platform/Log.h"
#include "engine/pool/Poolable.h"

namespace eng {

namespace {

struct Pose {
  Vector3 position{0};
  Quaternion rotation = QuaternionIdentity();
  Vector3 scale{1};
};

struct Instance {
  Ref<GameObject> object;
  ObjectPool::Key key = nullptr;
  Pose freshPose;  // the template's own root pose, restored on every reuse
  // The prefab's own active flag for the root, applied as the last step of placing.
  bool activeRoot = true;
  bool spawned = false;
  // Lets DespawnAll sort by age, since the unordered map keeps no useful order.
  unsigned long long spawnOrder = 0;
};

struct PoolState {
  std::unordered_map<uint64_t, Instance> instances;  // by the object's instance id
  // An id here may outlive its record or its object, so whoever reads the list must look it up and
  // skip what is gone.
  std::map<ObjectPool::Key, std::vector<uint64_t>> putAway;
  Ref<GameObject> root;
  unsigned long long nextSpawnOrder = 1;
};

PoolState& State() {
  static PoolState state;
  return state;
}

struct Placement {
  Transform* parent = nullptr;
  bool worldPositionStays = false;
  std::optional<std::pair<Vector3, Quaternion>> worldPose;
};

// The core moves a root object between scenes only by re-parenting, so an instance leaves
// the pool's scene through a short-lived anchor in the scene that takes new objects.
void MoveToSceneForNewObjects(GameObject& object) {
  GameObject* anchor = GameObject::Create("ObjectPool anchor");
  object.transform().SetParent(&anchor->transform(), true);
  // Both moves keep the world pose. The object must leave the anchor before the anchor is
  // destroyed, or it would be destroyed with it.
  object.transform().SetParent(nullptr, true);
  DestroyImmediate(anchor);
}

template <class Call>
void ForEachPoolable(GameObject& object, Call&& call) {
  // Weak handles are gathered before the first call because a callback may destroy components or
  // change the hierarchy; those gone by their turn are skipped.
  std::vector<Ref<Component>> targets;
  for (IPoolable* p : object.GetComponentsInChildren<IPoolable>(true))
    targets.emplace_back(dynamic_cast<Component*>(p));
  for (Ref<Component>& ref : targets)
    if (Component* c = ref.get()) call(*dynamic_cast<IPoolable*>(c));
}

// Takes the instance from under the pool root to where it was asked for, then wakes it,
// in the same order a fresh copy is placed and woken.
void Place(Instance& instance, const Placement& placement) {
  GameObject& object = *instance.object;
  // Without this the instance could wake as soon as it leaves the inactive root, before its pose
  // is final.
  object.SetActive(false);
  Transform& t = object.transform();
  // Under the pool root (which never moves) the local pose is the world pose.
  t.setLocalPosition(instance.freshPose.position);
  t.setLocalRotation(instance.freshPose.rotation);
  t.setLocalScale(instance.freshPose.scale);
  if (placement.parent) t.SetParent(placement.parent, placement.worldPositionStays);
  else MoveToSceneForNewObjects(object);
  // Set after parenting, so it is a world pose whatever the parent. It replaces the fresh position
  // and rotation; the fresh scale stays.
  if (placement.worldPose) t.SetPositionAndRotation(placement.worldPose->first, placement.worldPose->second);
  object.SetActive(instance.activeRoot);
}

// Pops from the back, so the instance put away last is reused first, and drops stale ids on the
// way. The returned pointer survives later insertions, as an unordered map does not move its
// elements, but not the erasing of that record.
Instance* TakePutAway(ObjectPool::Key key) {
  PoolState& s = State();
  auto it = s.putAway.find(key);
  if (it == s.putAway.end()) return nullptr;
  auto& ids = it->second;
  while (!ids.empty()) {
    const uint64_t id = ids.back();
    ids.pop_back();
    auto found = s.instances.find(id);
    if (found == s.instances.end()) continue;
    if (found->second.object) return &found->second;
    s.instances.erase(found);  // destroyed while put away (the engine went down)
  }
  return nullptr;
}

// Forgets instances destroyed with their scene or their parent.
void Prune() {
  // Put-away lists are left alone: ids whose record goes here are skipped later by TakePutAway and
  // Clear.
  std::erase_if(State().instances, [](auto& entry) { return !entry.second.object; });
}

Instance* Build(ObjectPool::Key key, const Prefab& prefab) {
  Prune();
  // Built under the inactive pool root, so nothing wakes before it is placed.
  GameObject* object = Instantiate(prefab, &ObjectPool::root()->transform(), false);
  if (!object) return nullptr;
  const Transform& t = object->transform();
  Instance instance;
  instance.object = object;
  instance.key = key;
  // Read before Place changes anything, while the local pose is still the template's.
  instance.freshPose = {t.localPosition(), t.localRotation(), t.localScale()};
  instance.activeRoot = prefab.activeRoot;
  auto [it, inserted] = State().instances.insert_or_assign(object->GetInstanceID(), instance);
  return &it->second;
}

GameObject* SpawnWith(ObjectPool::Key key, const Prefab& prefab, const Placement& placement) {
  Instance* instance = TakePutAway(key);
  if (!instance) instance = Build(key, prefab);
  if (!instance) return nullptr;
  // A separate handle, because waking the object in Place may destroy it and a nested Build may
  // then prune its record. If it is gone, OnSpawn is skipped and null returned.
  Ref<GameObject> object = instance->object;
  // Marked before Place wakes the object, so code that runs during waking already finds it
  // spawned.
  instance->spawned = true;
  instance->spawnOrder = State().nextSpawnOrder++;
  Place(*instance, placement);
  if (object) ForEachPoolable(*object, [](IPoolable& p) { p.OnSpawn(); });
  return object.get();
}

// Treats a record whose object is destroyed as not found. The pointer holds only until that record
// is erased.
Instance* Find(const GameObject* object) {
  if (!object) return nullptr;
  auto& instances = State().instances;
  auto it = instances.find(object->GetInstanceID());
  return it == instances.end() || !it->second.object ? nullptr : &it->second;
}

}  // namespace

GameObject* ObjectPool::root() {
  PoolState& s = State();
  // Made again if the earlier root was destroyed. Being inactive, it keeps everything beneath it
  // asleep.
  if (!s.root) {
    GameObject* root = GameObject::Create("ObjectPool");
    root->SetActive(false);
    DontDestroyOnLoad(root);
    s.root = root;
  }
  return s.root.get();
}

GameObject* ObjectPool::Spawn(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
  return Spawn(&prefab, prefab, parent, worldPositionStays);
}

GameObject* ObjectPool::Spawn(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                              Transform* parent) {
  return Spawn(&prefab, prefab, position, rotation, parent);
}

GameObject* ObjectPool::Spawn(Key key, const Prefab& prefab, Transform* parent, bool worldPositionStays) {
  // The prefab is used only when nothing is put away under the key, so a key shared by two
  // templates could hand out an instance of the other one.
  return SpawnWith(key, prefab, Placement{parent, worldPositionStays, std::nullopt});
}

GameObject* ObjectPool::Spawn(Key key, const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                              Transform* parent) {
  return SpawnWith(key, prefab, Placement{parent, false, std::make_pair(position, rotation)});
}

void ObjectPool::Despawn(GameObject* object) {
  if (!object) {
    Log::Warning("ObjectPool.Despawn: the object to put away is null");
    return;
  }
  Instance* instance = Find(object);
  if (!instance) {
    Log::Warning("ObjectPool.Despawn: '{0}' was not spawned by the pool; destroying it instead", object->name());
    Destroy(object);
    return;
  }
  if (!instance->spawned) {
    Log::Warning("ObjectPool.Despawn: '{0}' is already put away", object->name());
    return;
  }
  // Marked first, so an OnDespawn that despawns its own object again is caught above.
  instance->spawned = false;
  // Copied out now, because OnDespawn may destroy the object and lead to its record being erased.
  const uint64_t id = object->GetInstanceID();
  const Key key = instance->key;
  Ref<GameObject> ref = object;
  ForEachPoolable(*object, [](IPoolable& p) { p.OnDespawn(); });
  // An object destroyed by its own OnDespawn is not filed for reuse.
  if (!ref) return;
  object->SetActive(false);
  // The world pose may shift here, which does no harm: Place restores the fresh local pose on
  // reuse.
  object->transform().SetParent(&root()->transform(), false);
  State().putAway[key].push_back(id);
}

void ObjectPool::DespawnAll() {
  Prune();
  // A snapshot, since OnDespawn callbacks may change the table during the walk. Spawn orders 7, 3
  // and 5 are put away as 3, 5, 7.
  std::vector<std::pair<unsigned long long, Ref<GameObject>>> inUse;
  for (auto& [id, instance] : State().instances)
    if (instance.spawned && instance.object) inUse.emplace_back(instance.spawnOrder, instance.object);
  std::sort(inUse.begin(), inUse.end(), [](auto& a, auto& b) { return a.first < b.first; });
  // Checked again at its turn: an earlier callback may have destroyed this object or put it away
  // already.
  for (auto& [order, object] : inUse)
    if (GameObject* go = object.get(); go && IsSpawned(go)) Despawn(go);
}

bool ObjectPool::IsSpawned(const GameObject* object) {
  const Instance* instance = Find(object);
  return instance && instance->spawned;
}

int ObjectPool::SpawnedCount(Key key) {
  int count = 0;
  for (auto& [id, instance] : State().instances)
    if (instance.key == key && instance.spawned && instance.object) ++count;
  return count;
}

int ObjectPool::DespawnedCount(Key key) {
  int count = 0;
  for (auto& [id, instance] : State().instances)
    if (instance.key == key && !instance.spawned && instance.object) ++count;
  return count;
}

// Instances in use are untouched and keep their key, so despawning one later starts a new list
// under it.
void ObjectPool::Clear(Key key) {
  PoolState& s = State();
  auto it = s.putAway.find(key);
  if (it == s.putAway.end()) return;
  for (uint64_t id : it->second) {
    auto found = s.instances.find(id);
    if (found == s.instances.end()) continue;
    if (GameObject* go = found->second.object.get()) Destroy(go);
    s.instances.erase(found);
  }
  s.putAway.erase(it);
}

void ObjectPool::ClearAll() {
  // Keys are copied first because Clear erases from the map that would be iterated.
  std::vector<Key> keys;
  for (auto& [key, ids] : State().putAway) keys.push_back(key);
  for (Key key : keys) Clear(key);
}

}  // namespace eng
