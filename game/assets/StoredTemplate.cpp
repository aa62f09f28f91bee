/*
 * Builds an inactive copy of a prefab and ties its lifetime to this object.
 */
#include "game/assets/StoredTemplate.h"

#include "engine/core/Engine.h"

namespace VelkGames::Systems::AddressableSystem {

StoredTemplate::StoredTemplate(const eng::Prefab& prefab) {
  // The flag must be cleared before instantiation, and on a copy because the caller's prefab is
  // const.
  eng::Prefab inactive = prefab;
  inactive.activeRoot = false;
  eng::GameObject* root = eng::Instantiate(inactive);
  if (root && eng::Engine::Current()) eng::Engine::Scenes().MoveToPersistent(root);
  root_ = root;
}

StoredTemplate::~StoredTemplate() {
  if (eng::Engine::Current()) eng::Destroy(root_.get());
}

}  // namespace VelkGames::Systems::AddressableSystem
