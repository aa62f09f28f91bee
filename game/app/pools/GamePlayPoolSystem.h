#pragma once
// Knows every live pool controller, at most one per controller class, so that a level
// being unloaded can have all of them return their objects at once.
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "game/app/pools/IDespawnablePoolController.h"
#include "game/framework/BaseSystem.h"

namespace VelkGames::Systems::GamePlayPools {

class GamePlayPoolSystem final : public BaseSystem<GamePlayPoolSystem> {
 public:
  // A second controller of a class already registered is not registered.
  void AddToPool(IDespawnablePoolController* controller);
  // Removes the entry of the controller's class, whichever controller of that class it holds.
  void RemoveFromPool(IDespawnablePoolController* controller);
  template <class T>
  T* GetPoolManager() const {
    for (const Entry& entry : poolSystemDictionary)
      if (entry.type == std::type_index(typeid(T)) && entry.component) return dynamic_cast<T*>(entry.controller);
    return nullptr;
  }
  // Every registered controller returns all its objects, in registration order.
  void DespawnAll();

 private:
  struct Entry {
    std::type_index type;
    eng::Ref<eng::Component> component;  // empty once the controller is destroyed
    IDespawnablePoolController* controller;
  };

  std::vector<Entry> poolSystemDictionary;
};

}  // namespace VelkGames::Systems::GamePlayPools
