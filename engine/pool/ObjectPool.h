#pragma once
// Reuses instances of templates instead of building and destroying them. Spawn hands out
// a put-away instance of the same template when there is one (reset to the pose a fresh
// copy would have), or builds a fresh one. Despawn puts an instance away: it is
// deactivated and kept under the pool's own root object, which survives scene changes.
//
// Ownership: an instance out of the pool belongs where it was spawned. Spawned under a
// parent it lives and dies with that parent; spawned without one it is a root object of
// the active scene and is destroyed with that scene, like any object there. The pool only
// keeps weak handles to instances in use and forgets those that are destroyed. So return
// pooled objects before their scene unloads if they are to be reused.
//
// Templates are told apart by the Prefab's address unless an explicit key is given, so a
// template must stay alive (and at one address) while the pool holds its instances; Clear
// forgets a template's put-away instances.
//
// Components implementing IPoolable anywhere in the instance hear OnSpawn after it is
// handed out and OnDespawn before it is put away.
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace eng {

class ObjectPool {
 public:
  using Key = const void*;

  // Under `parent` (or as a root of the active scene): worldPositionStays false keeps the
  // template's local pose under the parent.
  static GameObject* Spawn(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);
  static GameObject* Spawn(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                           Transform* parent = nullptr);
  static GameObject* Spawn(Key key, const Prefab& prefab, Transform* parent = nullptr,
                           bool worldPositionStays = false);
  static GameObject* Spawn(Key key, const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                           Transform* parent = nullptr);

  // Puts an instance away. Something the pool did not spawn is destroyed instead, with a
  // warning; an instance already put away is left alone, with a warning.
  static void Despawn(GameObject* instance);
  // Puts away every instance in use, in the order they were spawned.
  static void DespawnAll();
  static bool IsSpawned(const GameObject* instance);

  static int SpawnedCount(Key key);
  static int DespawnedCount(Key key);
  static int SpawnedCount(const Prefab& prefab) { return SpawnedCount(&prefab); }
  static int DespawnedCount(const Prefab& prefab) { return DespawnedCount(&prefab); }

  // Destroys the put-away instances of one template, or of every template.
  static void Clear(Key key);
  static void ClearAll();

  // The hidden object that keeps put-away instances (made on first use).
  static GameObject* root();
};

}  // namespace eng
