#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {
// Builds the copy while its root is inactive, so nothing wakes until it is placed.
GameObject* BuildInactive(const Prefab& prefab) {
  if (!prefab.valid()) {
    Log::Error("Instantiate: the template '{0}' has nothing to build", prefab.name);
    return nullptr;
  }
  GameObject* root = GameObject::Create(prefab.name.empty() ? "GameObject" : prefab.name);
  root->SetActive(false);
  prefab.build(*root);
  return root;
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
  GameObject* root = BuildInactive(prefab);
  if (!root) return nullptr;
  if (parent) root->transform().SetParent(parent, worldPositionStays);
  root->SetActive(prefab.activeRoot);
  return root;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  GameObject* root = BuildInactive(prefab);
  if (!root) return nullptr;
  if (parent) root->transform().SetParent(parent, false);
  root->transform().SetPositionAndRotation(position, rotation);
  root->SetActive(prefab.activeRoot);
  return root;
}

}  // namespace eng
