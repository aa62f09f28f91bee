/*
 * Walks each live scene from its roots and matches components by dynamic cast, so T may be a base
 * class as well as a concrete type.
 */
#pragma once
// Searches over every loaded scene (the survive-scene-changes scene last), in hierarchy order.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace eng {

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  for (Scene* scene : Engine::Scenes().AllLiveScenes())
    for (GameObject* root : scene->GetRootGameObjects())
      root->Walk([&](GameObject& go) {
        if (!includeInactive && !go.activeInHierarchy()) return false;
        for (T* t : go.GetComponents<T>()) found.push_back(t);
        return true;
      });
  return found;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (Scene* scene : Engine::Scenes().AllLiveScenes())
    for (GameObject* root : scene->GetRootGameObjects()) {
      T* hit = nullptr;
      root->Walk([&](GameObject& go) {
        // Walk has no early exit: once hit is set, returning false for the remaining siblings
        // keeps them from overwriting it or being searched.
        if (hit || (!includeInactive && !go.activeInHierarchy())) return false;
        hit = go.GetComponent<T>();
        return hit == nullptr;
      });
      if (hit) return hit;
    }
  return nullptr;
}

}  // namespace eng
