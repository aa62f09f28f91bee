/*
 * Finds the root canvas, the mode and the camera that apply, and fits the root to the screen.
 * Refresh, run from OnEnable and LateUpdate, sizes the rect in canvas units, then sets a position,
 * rotation and scale that map those units to pixels or to the camera's view. The lookups walk the
 * parents again on each call, so a disabled ancestor or a changed camera counts from the next
 * call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
constexpr float kMinScale = 1e-4f;
// Keeps the canvas in front of the camera and the perspective view height in Refresh above zero.
constexpr float kMinPlaneDistance = 0.01f;

bool Near(const Vector3& a, const Vector3& b) { return glm::all(glm::lessThan(glm::abs(a - b), Vector3(1e-5f))); }
// q and -q are the same rotation, so the sign of the dot product is dropped.
bool Near(const Quaternion& a, const Quaternion& b) { return std::fabs(glm::dot(a, b)) > 1 - 1e-7f; }
}  // namespace

Canvas* Canvas::Of(const GameObject& object) {
  for (const GameObject* go = &object; go; go = go->parent())
    for (Canvas* canvas : go->GetComponents<Canvas>())
      if (canvas->enabled()) return canvas;
  return nullptr;
}

void Canvas::setRenderMode(RenderMode mode) { renderMode_ = mode; }
void Canvas::setWorldCamera(Camera* camera) { worldCamera_ = camera; }
void Canvas::setPlaneDistance(float distance) { planeDistance_ = std::max(distance, kMinPlaneDistance); }
void Canvas::setScaleFactor(float factor) { scaleFactor_ = std::max(factor, kMinScale); }

// The search starts at the parent, since from its own object it would find this canvas.
bool Canvas::isRootCanvas() const {
  GameObject* parent = gameObject()->parent();
  return !parent || Of(*parent) == nullptr;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // Later hits overwrite earlier ones, so the topmost enabled canvas wins: with A over B over C,
  // C's walk sets B, then A.
  for (GameObject* go = gameObject()->parent(); go; go = go->parent())
    if (Canvas* c = go->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

RenderMode Canvas::effectiveRenderMode() {
  Canvas* root = rootCanvas();
  if (root->renderMode_ == RenderMode::ScreenSpaceCamera && root->worldCamera_) return RenderMode::ScreenSpaceCamera;
  return RenderMode::ScreenSpaceOverlay;
}

// A non-null result also means camera mode, so callers use it as their test for the mode.
Camera* Canvas::effectiveCamera() {
  return effectiveRenderMode() == RenderMode::ScreenSpaceCamera ? rootCanvas()->worldCamera_.get() : nullptr;
}

int Canvas::effectiveSortingOrder() {
  if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
  // Not being a root guarantees that Of finds a canvas here. The climb ends at the first canvas
  // that overrides sorting or is a root: a child with order 9 and no override under a root with
  // order 5 gets 5.
  return Of(*gameObject()->parent())->effectiveSortingOrder();
}

float Canvas::scaleFactor() {
  for (CanvasScaler* scaler : gameObject()->GetComponents<CanvasScaler>())
    if (scaler->enabled()) return scaler->ComputeScaleFactor(Screen::width(), Screen::height());
  return scaleFactor_;
}

RectTransform& Canvas::Rect() { return RectTransform::Of(*gameObject()); }

void Canvas::OnEnable() { Refresh(); }
void Canvas::LateUpdate() { Refresh(); }

void Canvas::Refresh() {
  if (!isRootCanvas()) return;
  // At least one pixel, so the canvas height that divides below is never zero.
  const float width = static_cast<float>(std::max(Screen::width(), 1));
  const float height = static_cast<float>(std::max(Screen::height(), 1));
  const float scale = scaleFactor();
  RectTransform& rect = Rect();
  rect.setAnchors(Vector2(0), Vector2(0));
  rect.setPivot(Vector2(0.5f));
  // At scale 0.5, a 1080x1920 screen gives a canvas of 2160x3840 units.
  rect.setSizeDelta({width / scale, height / scale});

  Vector3 position{width / 2, height / 2, 0};
  Quaternion rotation = QuaternionIdentity();
  float worldPerUnit = scale;
  if (Camera* camera = effectiveCamera()) {
    const Transform& eye = camera->gameObject()->transform();
    position = eye.position() + eye.forward() * planeDistance_;
    rotation = eye.rotation();
    // Half the height the camera sees at the plane; an orthographic view is the same at any
    // distance. With a 60 degree field of view at distance 100 it is about 57.7, so 1920 canvas
    // units share 115.5 world units, about 0.06 each.
    const float halfHeight = camera->orthographic()
                                 ? camera->orthographicSize()
                                 : planeDistance_ * std::tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
    worldPerUnit = 2 * halfHeight / (height / scale);
  }
  Transform& t = gameObject()->transform();
  // Written only on a real change, so a canvas at rest leaves its transform alone.
  if (!Near(t.position(), position) || !Near(t.rotation(), rotation)) t.SetPositionAndRotation(position, rotation);
  if (!Near(t.localScale(), Vector3(worldPerUnit))) t.setLocalScale(Vector3(worldPerUnit));
}

bool Canvas::WorldToScreen(const Vector3& world, Vector2& screen) {
  if (Camera* camera = effectiveCamera()) {
    const Vector3 p = camera->WorldToScreenPoint(world);
    // Written even when the result is false, so callers must check the return value before using
    // the point.
    screen = Vector2(p);
    return p.z > 0;
  }
  screen = Vector2(world);
  return true;
}

}  // namespace eng
