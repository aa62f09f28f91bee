#pragma once
// Turns pointer presses into user-interface events. A press goes to the topmost raycast
// graphic under the pointer (UIRaycaster) and is sent as pointer-down to the nearest
// element at or above it that has a down handler. The element that took the press (that
// one, or else the nearest element with a click handler) receives pointer-up when the
// pointer lifts, wherever it lifts, and a click when the pointer also lifts over it. A
// cancelled pointer gets its up and no click. Several pointers press independently.
//
// Handlers on one element all receive the event, in component order, when active and
// enabled. Handlers may destroy or deactivate elements, their own included.
#include <map>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class EventSystem {
 public:
  void PointerDown(int pointerId, const Vector2& position);
  void PointerUp(int pointerId, const Vector2& position);
  void PointerCancel(int pointerId, const Vector2& position);
  // Forgets every press without sending anything (a scene change, a reset).
  void Clear() { presses_.clear(); }

  // The element holding the pointer's press, or null.
  GameObject* pressed(int pointerId) const;

 private:
  struct Press {
    Ref<GameObject> pointerPress;
    Vector2 pressPosition{0};
  };
  void Release(int pointerId, const Vector2& position, bool allowClick);

  std::map<int, Press> presses_;
};

}  // namespace eng
