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
// A copy may destroy itself while it wakes; then there is nothing to hand back.
GameObject* Activate(GameObject* root, bool active) {
  Ref<GameObject> handle(root);
  root->SetActive(active);
  return handle.get();
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
  GameObject* root = BuildInactive(prefab);
  if (!root) return nullptr;
  if (parent) root->transform().SetParent(parent, worldPositionStays);
  return Activate(root, prefab.activeRoot);
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  GameObject* root = BuildInactive(prefab);
  if (!root) return nullptr;
  if (parent) root->transform().SetParent(parent, false);
  root->transform().SetPositionAndRotation(position, rotation);
  return Activate(root, prefab.activeRoot);
}

}  // namespace eng
