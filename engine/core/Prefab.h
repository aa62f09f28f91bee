#pragma once
// A template: a recipe that builds a fresh hierarchy. Screens are built by C++ functions;
// level boards by a function over parsed level data. Instantiate builds the copy inactive,
// places it, then activates it so every component wakes in execution order.
#include <functional>
#include <string>

#include "engine/base/Math.h"

namespace eng {

class GameObject;
class Transform;

struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;  // fills the root; must not deactivate it
  bool activeRoot = true;                       // the copy's root active flag after building
  bool valid() const { return static_cast<bool>(build); }
};

// Under a parent: worldPositionStays=false keeps the template's local pose under the parent.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace eng
