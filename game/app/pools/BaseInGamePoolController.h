#pragma once
// A pool controller for one kind of pooled object: it spawns instances of templates from
// the object pool, remembers every one it spawned and has not returned yet, and returns them
// one by one or all at once. While enabled it is registered with the gameplay pool system.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/platform/Log.h"
#include "engine/pool/ObjectPool.h"
#include "game/app/helpers/ListExtentions.h"
#include "game/app/pools/GamePlayPoolSystem.h"
#include "game/app/pools/IDespawnablePoolController.h"
#include "game/framework/SingletonComponent.h"
#include "game/framework/TypeName.h"
#include "game/framework/Velk.h"

namespace VelkGames::Systems::GamePlayPools {

// T is the component the pooled objects are reached through, or eng::GameObject for the
// objects themselves.
template <class T>
class BaseInGamePoolController : public eng::Component, public IDespawnablePoolController {
  static_assert(std::is_base_of_v<eng::Component, T> || std::is_same_v<T, eng::GameObject>,
                "pooled objects are game objects, reached directly or through a component of theirs");

 public:
  // An instance of `prefab` under `parent`. Null (and nothing kept) when the template's
  // root carries no U.
  template <class U = T>
  U* Spawn(const eng::Prefab& prefab, eng::Transform* parent = nullptr, bool worldPositionStays = false) {
    return Keep<U>(eng::ObjectPool::Spawn(prefab, parent, worldPositionStays));
  }
  // An instance of `prefab` at `position` with `rotation`, without a parent.
  template <class U = T>
  U* Spawn(const eng::Prefab& prefab, const eng::Vector3& position, const eng::Quaternion& rotation) {
    return Keep<U>(eng::ObjectPool::Spawn(prefab, position, rotation));
  }

  // Returns one spawned object at once; an object this controller does not hold is ignored.
  void Despawn(T* item) {
    auto it = std::find_if(spawnedObjects.begin(), spawnedObjects.end(),
                           [item](const eng::Ref<T>& spawned) { return spawned.get() == item; });
    if (it == spawnedObjects.end() || !item) return;
    spawnedObjects.erase(it);
    eng::ObjectPool::Despawn(ObjectOf(item));
  }

  // Returns every spawned object at once, in spawn order.
  void DespawnAll() override { Utility::Extentions::ListExtentions::DespawnCachedList(spawnedObjects); }

  // The objects spawned and not yet returned (empty handles for ones destroyed meanwhile).
  const std::vector<eng::Ref<T>>& SpawnedObjects() const { return spawnedObjects; }

 protected:
  virtual void Initialize() { Velk::GetSystem<GamePlayPoolSystem>()->AddToPool(this); }
  virtual void DeInitialize() {
    // At shutdown there may be no pool system left, and none is made just to leave it.
    if (!Utilities::SingletonComponent<Velk>::HasInstance()) return;
    if (auto* system = Velk::FindRegistered<GamePlayPoolSystem>()) system->RemoveFromPool(this);
  }

  void OnEnable() override { Initialize(); }
  void OnDisable() override { DeInitialize(); }

 private:
  static eng::GameObject* ObjectOf(T* item) {
    if constexpr (std::is_same_v<T, eng::GameObject>) return item;
    else return item->gameObject();
  }

  template <class U>
  U* Keep(eng::GameObject* instance) {
    static_assert(std::is_base_of_v<T, U>);
    if (!instance) return nullptr;
    U* pooled = nullptr;
    if constexpr (std::is_same_v<U, eng::GameObject>) pooled = instance;
    else pooled = instance->GetComponent<U>();
    if (!pooled) {
      eng::Log::Error("A pooled template for {0} has no {1} on its root; the instance is put back.",
                      FullTypeName<T>(), FullTypeName<U>());
      eng::ObjectPool::Despawn(instance);
      return nullptr;
    }
    spawnedObjects.push_back(eng::Ref<T>(pooled));
    return pooled;
  }

  std::vector<eng::Ref<T>> spawnedObjects;
};

}  // namespace VelkGames::Systems::GamePlayPools
