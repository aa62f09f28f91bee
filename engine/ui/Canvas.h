#pragma once
// The root of a user-interface hierarchy and how it reaches the screen.
//   ScreenSpaceOverlay: drawn over everything; canvas world units are screen pixels.
//   ScreenSpaceCamera: placed planeDistance in front of worldCamera, facing it and filling
//   its view, so the interface can sit among (and be shaken with) the camera's scene. A
//   camera canvas without a camera is drawn as an overlay.
// A root canvas sizes itself to the screen divided by its scale factor (from a
// CanvasScaler on the same object when there is one). A canvas inside another takes its
// root's mode and camera, and its root's sorting order unless it overrides sorting.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace eng {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class RectTransform;

class Canvas : public Component {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void setRenderMode(RenderMode mode);
  Camera* worldCamera() const { return worldCamera_.get(); }
  void setWorldCamera(Camera* camera);
  float planeDistance() const { return planeDistance_; }
  void setPlaneDistance(float distance);
  // Higher draws on top, among canvases of the same mode.
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void setOverrideSorting(bool value) { overrideSorting_ = value; }
  // Used when the object has no enabled CanvasScaler; kept above zero.
  void setScaleFactor(float factor);

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // What this canvas really draws with, after its root and its camera are taken into account.
  RenderMode effectiveRenderMode();
  Camera* effectiveCamera();
  int effectiveSortingOrder();
  float scaleFactor();

  // Places and sizes a root canvas for the current screen and camera; a nested canvas is
  // laid out by its parents and is left alone. Runs when the canvas is enabled, every frame
  // after the scene's late updates, and before every UI raycast.
  void Refresh();

  // Where a point of this canvas's world lands on the screen, in pixels. False when it lies
  // behind the camera.
  bool WorldToScreen(const Vector3& world, Vector2& screen);

  // The nearest enabled canvas at or above `object`, or null.
  static Canvas* Of(const GameObject& object);

  void OnEnable() override;
  void LateUpdate() override;

 private:
  RectTransform& Rect();

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1;
};

}  // namespace eng
