#pragma once
// One finger on the screen (or the mouse, as pointer 0), as the touch layer tracks it from
// the moment it goes down until it lifts. The touch layer owns every Finger; reports hand
// out references that stay valid while the handlers run and until the next frame's input.
#include "engine/base/Math.h"

namespace eng {

class Camera;

struct Finger {
  int index = 0;  // the pointer id: 0 for the mouse, the platform's id for a touch
  Vector2 screenPosition{0};
  Vector2 lastScreenPosition{0};   // where it was at the previous frame
  Vector2 startScreenPosition{0};  // where it went down
  Vector2 screenDelta{0};          // how far it moved this frame
  float age = 0;                   // seconds on the screen, in real time
  float maxDistanceFromStart = 0;  // the farthest it strayed from where it went down, in pixels
  bool isOverGui = false;          // a UI raycast target lay under it when it went down
  bool down = false;               // it went down this frame
  bool up = false;                 // it lifted (or was cancelled) this frame
  bool cancelled = false;          // the platform took the touch away; never a tap
  bool tapped = false;             // it lifted this frame and that counted as a tap

  // The ray from `camera` (the main camera when null) through the finger. With no camera at
  // all the error is logged and the ray runs straight into the screen from the finger.
  Ray GetRay(const Camera* camera = nullptr) const;
  // The world point `distance` in front of `camera` (main when null) under the finger.
  Vector3 GetWorldPosition(float distance, const Camera* camera = nullptr) const;
};

}  // namespace eng
