#pragma once
// Which user-interface graphics lie under a screen point. A graphic counts when it is a
// raycast target, active and enabled, drawn by an enabled canvas, and every canvas group
// above it lets raycasts through (blocksRaycasts, combined up to a group that ignores its
// parents). Opacity does not matter: a fully faded panel that blocks raycasts still
// catches the finger.
//
// Topmost first: overlay canvases above camera canvases, then the higher sorting order,
// then the later graphic in hierarchy order (later siblings, and children after their
// parents, draw on top).
#include <vector>

#include "engine/base/Math.h"

namespace eng {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
  Canvas* canvas = nullptr;
  bool overlay = true;
  int sortingOrder = 0;
  int depth = 0;  // place in draw order; higher draws later
  Vector2 screenPosition{0};
};

class UIRaycaster {
 public:
  static std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
  // The topmost graphic under the point, or null.
  static Graphic* Raycast(const Vector2& screenPoint);
  static bool IsPointerOverUI(const Vector2& screenPoint);
};

}  // namespace eng
