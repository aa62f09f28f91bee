#include "game/app/pools/GamePlayPoolSystem.h"

#include <algorithm>

namespace VelkGames::Systems::GamePlayPools {

void GamePlayPoolSystem::AddToPool(IDespawnablePoolController* controller) {
  if (!controller) return;
  auto* component = dynamic_cast<eng::Component*>(controller);
  if (!component) return;
  const std::type_index type(typeid(*controller));
  // A controller destroyed without unregistering leaves a dead entry; it does not hold its class.
  std::erase_if(poolSystemDictionary, [](const Entry& entry) { return !entry.component; });
  const bool taken = std::any_of(poolSystemDictionary.begin(), poolSystemDictionary.end(),
                                 [&](const Entry& entry) { return entry.type == type; });
  if (taken) return;
  poolSystemDictionary.push_back({type, eng::Ref<eng::Component>(component), controller});
}

void GamePlayPoolSystem::RemoveFromPool(IDespawnablePoolController* controller) {
  if (!controller) return;
  const std::type_index type(typeid(*controller));
  std::erase_if(poolSystemDictionary, [&](const Entry& entry) { return entry.type == type; });
}

void GamePlayPoolSystem::DespawnAll() {
  // A copy: a controller returning its objects may register or unregister controllers.
  const std::vector<Entry> registered = poolSystemDictionary;
  for (const Entry& entry : registered)
    if (entry.component) entry.controller->DespawnAll();
}

}  // namespace VelkGames::Systems::GamePlayPools
