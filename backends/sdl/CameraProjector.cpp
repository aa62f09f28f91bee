/*
 * Boils a camera and a target size down to a few numbers once, so each point then costs a scale
 * and an offset. Points must first be brought into camera space with worldToCamera().
 */
#include "backends/sdl/CameraProjector.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace eng::sdl {

CameraProjector::CameraProjector(const Camera& camera, TargetSize target)
    : worldToCamera_(camera.worldToCameraMatrix()),
      near_(camera.nearClipPlane()),
      far_(camera.farClipPlane()),
      halfWidth_(target.width * 0.5f),
      halfHeight_(target.height * 0.5f),
      orthographic_(camera.orthographic()) {
  const float halfView =
      orthographic_ ? camera.orthographicSize() : std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
  // A 90 degree view on a target 600 pixels high gives 300 / tan(45°) = 300. The floor avoids
  // dividing by zero.
  focal_ = halfHeight_ / std::max(halfView, 1e-6f);
}

Vector2 CameraProjector::ToPixels(const Vector3& c) const {
  // In perspective the depth must not be zero here; PixelsPerUnit clamps its own.
  const float scale = orthographic_ ? focal_ : focal_ / c.z;
  return {halfWidth_ + c.x * scale, halfHeight_ - c.y * scale};
}

float CameraProjector::PixelsPerUnit(float depth) const {
  return orthographic_ ? focal_ : focal_ / std::max(depth, 1e-6f);
}

}  // namespace eng::sdl
