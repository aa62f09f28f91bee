/*
 * Converts points between world, viewport and screen, and keeps the list of enabled cameras that
 * the lookups search. World and viewport meet in camera space, where HalfExtentsAt gives the size
 * of the view at a depth; screen conversions go through the viewport ones. OnEnable and OnDisable
 * maintain the shared list, so a camera can be found only between the two.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"

namespace eng {

namespace {
constexpr float kMinNear = 0.01f;
constexpr float kMinDepth = 1e-6f;

// Enabled cameras in the order they were enabled; dead handles are dropped as they are met.
std::vector<Ref<Camera>>& EnabledCameras() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

// A depth of exactly zero would divide by zero; keep its sign and a hair of distance.
float SafeDepth(float depth) {
  if (std::fabs(depth) >= kMinDepth) return depth;
  return depth < 0 ? -kMinDepth : kMinDepth;
}
}  // namespace

Camera* Camera::main() { return FindByTag(kMainCameraTag); }

Camera* Camera::FindByTag(std::string_view tag) {
  for (Camera* camera : allCameras())
    if (camera->gameObject()->CompareTag(tag)) return camera;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  auto& list = EnabledCameras();
  std::erase_if(list, [](const Ref<Camera>& c) { return !c; });
  std::vector<Camera*> out;
  out.reserve(list.size());
  for (auto& ref : list) out.push_back(ref.get());
  // The sort is stable, so cameras of equal depth stay in the order they were enabled. The tag
  // lookups take the first match from this order, so the lowest depth wins.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  return out;
}

void Camera::OnEnable() { EnabledCameras().emplace_back(this); }

void Camera::OnDisable() {
  std::erase_if(EnabledCameras(), [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

void Camera::setFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 1e-5f, 179.0f); }

void Camera::setNearClipPlane(float distance) {
  near_ = std::max(distance, kMinNear);
  // The far plane is pushed along when near reaches it: near 2000 with far 1000 gives far 2000.01.
  if (far_ <= near_) far_ = near_ + kMinNear;
}

// Here near does not give way: far 0.1 with near 0.3 becomes 0.31.
void Camera::setFarClipPlane(float distance) { far_ = std::max(distance, near_ + kMinNear); }

int Camera::pixelWidth() const { return std::max(Screen::width(), 1); }
int Camera::pixelHeight() const { return std::max(Screen::height(), 1); }
Rect Camera::pixelRect() const {
  return Rect(0, 0, static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight()));
}
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Vector3 Camera::WorldToCameraSpace(const Vector3& world) const {
  const Transform& t = gameObject()->transform();
  // Scale is left out, so depths stay in world units even on a scaled object.
  return glm::inverse(t.rotation()) * (world - t.position());
}

Vector3 Camera::CameraSpaceToWorld(const Vector3& local) const {
  const Transform& t = gameObject()->transform();
  return t.position() + t.rotation() * local;
}

Vector2 Camera::HalfExtentsAt(float depth) const {
  // Perspective grows with depth: 60 degrees at depth 10 gives 10 * tan(30) = 5.77. Orthographic
  // ignores depth.
  const float halfHeight =
      orthographic_ ? orthographicSize_ : depth * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 c = WorldToCameraSpace(world);
  // Only the divisor is adjusted; the z returned is the true depth. Behind a perspective camera
  // the extents are negative, so x and y come out mirrored, and the negative z tells the caller.
  const Vector2 half = HalfExtentsAt(SafeDepth(c.z));
  return {0.5f + 0.5f * c.x / half.x, 0.5f + 0.5f * c.y / half.y, c.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  // Uses the depth as given, since nothing is divided by it; at depth 0 every perspective point
  // lands on the camera's position.
  const Vector2 half = HalfExtentsAt(viewport.z);
  return CameraSpaceToWorld({(viewport.x - 0.5f) * 2 * half.x, (viewport.y - 0.5f) * 2 * half.y, viewport.z});
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Rect r = pixelRect();
  return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
  // Joining two points at different depths serves both projections: perspective rays fan out from
  // the camera, orthographic ones run parallel to its forward axis.
  const Vector3 onNear = ViewportToWorldPoint({viewport, near_});
  const Vector3 onFar = ViewportToWorldPoint({viewport, far_});
  return Ray(onNear, onFar - onNear);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  return ViewportPointToRay(Vector2(ScreenToViewportPoint({screen, 0})));
}

Matrix4 Camera::worldToCameraMatrix() const {
  const Transform& t = gameObject()->transform();
  // Built without scale, to agree with WorldToCameraSpace.
  const Matrix4 cameraToWorld = glm::translate(Matrix4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

Matrix4 Camera::projectionMatrix() const {
  if (orthographic_) {
    // The depth passed does not matter, as orthographic extents ignore it.
    const Vector2 half = HalfExtentsAt(0);
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, near_, far_);
  }
  return glm::perspectiveLH_NO(fieldOfView_ * Mathf::Deg2Rad, aspect(), near_, far_);
}

}  // namespace eng
