#pragma once
// The game's two cameras, found by their tags: the main camera that draws the board and the
// camera that draws the user interface. Both are looked up on first use and found again
// once destroyed (after a scene change, say).
#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/framework/BaseSystem.h"

namespace VelkGames::Systems::Cameras {

class CameraSystem final : public BaseSystem<CameraSystem> {
 public:
  static constexpr const char* MAIN_CAMERA_TAG = "MAINCamera";
  static constexpr const char* UI_CAMERA_TAG = "UICamera";

  eng::Camera* UICamera();
  eng::Camera* MainCamera();

  // The point of the interface camera's world that lies on screen where `position` of the
  // main camera's world lies, at the same depth in front of the camera. With either camera
  // missing there is nothing to convert with, and the point comes back unchanged.
  eng::Vector3 FromMainWorldPointToUIWorldPoint(const eng::Vector3& position);

  // Shakes the camera's position (the main camera when none is given) and puts it back
  // afterwards. An earlier shake of the same camera is completed first, putting it back.
  void Shake(eng::Camera* camera, float duration, float strength, int vibrato, int randomness, bool fadeOut);

 private:
  static eng::Camera* FindByTag(eng::Ref<eng::Camera>& cache, const char* tag);

  eng::Ref<eng::Camera> uiCamera;
  eng::Ref<eng::Camera> mainCamera;
};

}  // namespace VelkGames::Systems::Cameras
