#pragma once
// One built copy of an object template, kept inactive in the scene that survives scene
// changes, so a template's components can be looked at without any of them waking. The copy
// goes when the last holder lets go.
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace VelkGames::Systems::AddressableSystem {

class StoredTemplate {
 public:
  explicit StoredTemplate(const eng::Prefab& prefab);
  ~StoredTemplate();
  StoredTemplate(const StoredTemplate&) = delete;
  StoredTemplate& operator=(const StoredTemplate&) = delete;

  eng::GameObject* root() const { return root_.get(); }

 private:
  eng::Ref<eng::GameObject> root_;
};

}  // namespace VelkGames::Systems::AddressableSystem
