#pragma once
// Projects camera-space points (x right, y up, z forward) to render-target pixels (origin
// top-left, y down) for one camera. Cheaper than a full matrix per point, and it gives the
// pixels per world unit at a depth, which thick lines need.
#include "backends/sdl/DrawList.h"
#include "engine/base/Math.h"

namespace eng {
class Camera;
}

namespace eng::sdl {

class CameraProjector {
 public:
  CameraProjector(const Camera& camera, TargetSize target);

  const Matrix4& worldToCamera() const { return worldToCamera_; }
  // Whether a camera-space depth lies between the clip planes.
  bool InDepthRange(float depth) const { return depth >= near_ && depth <= far_; }
  Vector2 ToPixels(const Vector3& cameraSpace) const;
  // How many pixels one world unit spans at this depth.
  float PixelsPerUnit(float depth) const;

 private:
  Matrix4 worldToCamera_;
  float near_, far_;
  float halfWidth_, halfHeight_;
  float focal_;  // pixels per unit at depth 1 (perspective) or at any depth (orthographic)
  bool orthographic_;
};

}  // namespace eng::sdl
