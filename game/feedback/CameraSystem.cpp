/*
 * Finds two tagged cameras on demand, converts points between their worlds and shakes a camera
 * with a tween. Both lookups go through one cached search, which the conversion and the shake's
 * default camera rely on. A shake is keyed by the camera's transform, so that a later one can find
 * it and complete it before reading the rest pose.
 */
#include "game/feedback/CameraSystem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace VelkGames::Systems::Cameras {

// A miss leaves the cache null, so the search by tag runs again on each call until a camera turns
// up.
eng::Camera* CameraSystem::FindByTag(eng::Ref<eng::Camera>& cache, const char* tag) {
  if (eng::Camera* cached = cache.get()) return cached;
  eng::GameObject* tagged = eng::GameObject::FindWithTag(tag);
  cache = tagged ? tagged->GetComponent<eng::Camera>() : nullptr;
  return cache.get();
}

eng::Camera* CameraSystem::UICamera() { return FindByTag(uiCamera, UI_CAMERA_TAG); }
eng::Camera* CameraSystem::MainCamera() { return FindByTag(mainCamera, MAIN_CAMERA_TAG); }

eng::Vector3 CameraSystem::FromMainWorldPointToUIWorldPoint(const eng::Vector3& position) {
  eng::Camera* main = MainCamera();
  eng::Camera* ui = UICamera();
  if (!main || !ui) return position;
  return ui->ScreenToWorldPoint(main->WorldToScreenPoint(position));
}

void CameraSystem::Shake(eng::Camera* camera, float duration, float strength, int vibrato, int randomness,
                         bool fadeOut) {
  if (!camera) camera = MainCamera();
  if (!camera) return;
  eng::Transform* cameraTransform = camera->transform();
  // Ends an earlier shake on its own completion step, which puts the camera back first.
  eng::Tweens::Complete(cameraTransform);
  // Read only after Complete: taken in mid-shake, the displaced pose would become the one restored
  // at the end.
  const eng::Vector3 restPosition = cameraTransform->position();
  const eng::Quaternion restRotation = cameraTransform->rotation();
  // The callbacks run after this call has returned. The link reports whether the camera still
  // exists, which the getter and setter need because they dereference it unchecked.
  eng::Ref<eng::Camera> shaken(camera);
  eng::Tweens::Shake([shaken] { return shaken->transform()->position(); },
                     [shaken](eng::Vector3 p) { shaken->transform()->setPosition(p); }, duration,
                     eng::Vector3(strength), vibrato, static_cast<float>(randomness), fadeOut)
      .SetId(cameraTransform)
      .SetLink([shaken] { return static_cast<bool>(shaken); })
      .OnComplete([shaken, restPosition, restRotation] {
        if (shaken) shaken->transform()->SetPositionAndRotation(restPosition, restRotation);
      });
}

}  // namespace VelkGames::Systems::Cameras
