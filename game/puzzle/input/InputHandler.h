#pragma once
// Turns each finger-down on the board into a move of the puzzle: lift a screw, drive the
// lifted screw into a free hole, send it back, or let its rope hold it back. It holds the one
// piece of state of a move in progress, the lifted screw.
#include "engine/core/Component.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "game/input/InputEvents.h"

namespace VelkGames::Tavron::Screws {
class Screw;
}

namespace VelkGames::Tavron::Inputts {

class InputHandler : public eng::Component {
 public:
  static constexpr float TAP_RADIUS = 0.1f;
  static constexpr float TAP_DISTANCE = 100.0f;

  int layerMask = eng::Layers::Mask(eng::Layers::Slot);  // the layers the holes' colliders are on

  // The camera the board is seen through: the camera system's main camera, kept once found.
  eng::Camera* mainCamera();
  Screws::Screw* ActiveScrew() const { return activeScrew.get(); }

  // Sends the lifted screw, if any, back down into its own hole.
  void ActiveScrewReturnToSlot();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPointerDownEvent(const Systems::Input::Events::PointerDownEvent& e);
  void Tap(const eng::Ray& ray);

  eng::Ref<eng::Camera> _mainCamera;
  eng::Ref<Screws::Screw> activeScrew;
};

}  // namespace VelkGames::Tavron::Inputts
