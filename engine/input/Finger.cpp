/*
 * Turns a finger's screen position into a world ray or point through a camera. Both queries share
 * one camera lookup, and when it finds none they build their result from the raw screen
 * coordinates.
 */
#include "engine/input/Finger.h"

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

namespace eng {

namespace {
const Camera* CameraOrMain(const Camera* camera, int fingerIndex, const char* operation) {
  if (camera) return camera;
  if (const Camera* main = Camera::main()) return main;
  Log::Error("Finger {0}: {1} has no camera: none was given and no enabled camera is tagged \"{2}\"", fingerIndex,
             operation, Camera::kMainCameraTag);
  return nullptr;
}
}  // namespace

Ray Finger::GetRay(const Camera* camera) const {
  const Camera* eye = CameraOrMain(camera, index, "GetRay");
  if (!eye) return Ray(Vector3(screenPosition, 0), kForward);
  return eye->ScreenPointToRay(screenPosition);
}

Vector3 Finger::GetWorldPosition(float distance, const Camera* camera) const {
  const Camera* eye = CameraOrMain(camera, index, "GetWorldPosition");
  // Pixels stand in for world units here: (300, 200) at distance 5 gives (300, 200, 5).
  if (!eye) return Vector3(screenPosition, distance);
  return eye->ScreenToWorldPoint(Vector3(screenPosition, distance));
}

}  // namespace eng
