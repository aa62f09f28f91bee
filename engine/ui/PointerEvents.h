#pragma once
// Pointer events of the user interface. A component that wants them implements one of the
// handler interfaces beside deriving from Component; the event system finds it on the
// touched element or the nearest element above it that has such a handler.
#include "engine/base/Math.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position{0};       // where the pointer is now, in screen pixels
  Vector2 pressPosition{0};  // where it went down
  // The element the UI raycast found under the pointer for this event, or null.
  GameObject* pointerCurrentRaycast = nullptr;
  // The element that took the press (the one that will receive up and click), or null.
  GameObject* pointerPress = nullptr;
  // A handler that has dealt with the event can say so; the event system ignores it, and
  // other handlers may read it.
  bool used = false;
  void Use() { used = true; }
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace eng
