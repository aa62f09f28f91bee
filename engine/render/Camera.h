#pragma once
// A camera: where the scene is seen from and how it is projected onto the screen. It
// converts points between the world, the screen (pixels, origin bottom-left, y up) and the
// viewport (0..1 across the screen). The camera looks along its transform's forward (+z);
// its pixel rect is the whole screen.
//
// Every conversion that returns a 3D point gives as z the depth in front of the camera
// (distance along its forward axis), and every conversion that takes one reads z the same
// way.
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Rect.h"
#include "engine/core/Component.h"

namespace eng {

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first enabled camera whose object is tagged "MainCamera", or null.
  static Camera* main();
  // The first enabled camera whose object carries `tag`, or null.
  static Camera* FindByTag(std::string_view tag);
  // Every enabled camera, lowest depth first (the order they draw in).
  static std::vector<Camera*> allCameras();

  // Projection.
  bool orthographic() const { return orthographic_; }
  void setOrthographic(bool value) { orthographic_ = value; }
  // Vertical field of view in degrees, kept within (0, 179].
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees);
  // Half the vertical size of the view, in world units.
  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float size) { orthographicSize_ = size; }
  // The near plane stays at least 0.01 in front and the far plane beyond it, so the
  // projection never degenerates.
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  void setNearClipPlane(float distance);
  void setFarClipPlane(float distance);

  // Drawing settings, read by the backends.
  float depth() const { return depth_; }
  void setDepth(float depth) { depth_ = depth; }
  const Color& backgroundColor() const { return background_; }
  void setBackgroundColor(const Color& color) { background_ = color; }
  unsigned cullingMask() const { return cullingMask_; }
  void setCullingMask(unsigned mask) { cullingMask_ = mask; }

  // The screen; a screen not reported yet counts as one pixel so nothing divides by zero.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // A ray from the near plane through the point, for picking objects in the scene.
  Ray ScreenPointToRay(const Vector2& screen) const;
  Ray ScreenPointToRay(const Vector3& screen) const { return ScreenPointToRay(Vector2(screen)); }
  Ray ViewportPointToRay(const Vector2& viewport) const;
  Ray ViewportPointToRay(const Vector3& viewport) const { return ViewportPointToRay(Vector2(viewport)); }

  // For renderers. Camera space keeps +z forward (left-handed), and the projection maps
  // the near and far planes to clip depth -1 and 1.
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector3 WorldToCameraSpace(const Vector3& world) const;
  Vector3 CameraSpaceToWorld(const Vector3& local) const;
  // Half the width and height of the view at `depth` in front of the camera.
  Vector2 HalfExtentsAt(float depth) const;

  bool orthographic_ = false;
  float fieldOfView_ = 60;
  float orthographicSize_ = 5;
  float near_ = 0.3f;
  float far_ = 1000;
  float depth_ = 0;
  Color background_{0.19f, 0.3f, 0.47f, 1};
  unsigned cullingMask_ = ~0u;
};

}  // namespace eng
