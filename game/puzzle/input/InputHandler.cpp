/*
 * Casts each finger-down from the camera onto the holes' layers and decides by two things: the
 * hole struck and whether a screw is already held. With none held, a tap on a filled hole picks
 * its screw up; with one held, the screw moves, goes back or is pulled back by its rope, and in
 * all three cases nothing is held afterwards. Taps are heard only while the component is enabled.
 */
#include "game/puzzle/input/InputHandler.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/feedback/CameraSystem.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/ScrewEvents.h"
#include "game/puzzle/screws/Slot.h"
#include "game/puzzle/input/TapRefusedEvent.h"

namespace VelkGames::Tavron::Inputts {

using Systems::EventSystem::EventManager;
using Systems::Input::Events::PointerDownEvent;

eng::Camera* InputHandler::mainCamera() {
  // Looked for again on each call until found, so a camera system that appears late is still
  // picked up; until then the result is null.
  if (!_mainCamera)
    if (auto* cameras = Systems::Velk::GetSystem<Systems::Cameras::CameraSystem>()) _mainCamera = cameras->MainCamera();
  return _mainCamera.get();
}

void InputHandler::OnEnable() {
  EventManager::RegisterHandler<PointerDownEvent, &InputHandler::OnPointerDownEvent>(this);
}

void InputHandler::OnDisable() {
  EventManager::UnregisterHandler<PointerDownEvent, &InputHandler::OnPointerDownEvent>(this);
}

void InputHandler::OnPointerDownEvent(const PointerDownEvent& e) { Tap(e.finger.GetRay(mainCamera())); }

void InputHandler::Tap(const eng::Ray& ray) {
  eng::RaycastHit hit;
  // A sphere of radius 0.1 rather than a thin ray, so a tap just beside a hole's collider still
  // counts as hitting it.
  const bool struck = eng::Physics::SphereCast(ray, TAP_RADIUS, hit, TAP_DISTANCE, layerMask);
  Screws::Slot* hole = struck && hit.collider ? hit.collider->GetComponent<Screws::Slot>() : nullptr;
  if (!hole) {
    ActiveScrewReturnToSlot();
    return;
  }

  Screws::Screw* lifted = activeScrew.get();
  if (!lifted) {
    if (hole->HasScrew()) activeScrew = hole->GetScrew();
    else TapRefusedEvent::Create(TapRefusedEvent::Reason::NoScrew, hole->transform()->position())->Send();
    return;
  }
  // Availability as the latest physics step found it: a tap on the lifted screw's own hole,
  // on another screw, or on a hole with a block across it sends the screw back.
  if (!hole->IsAvailable()) {
    // An empty hole that takes no screw has a plate across it.
    if (!hole->HasScrew())
      TapRefusedEvent::Create(TapRefusedEvent::Reason::Covered, hole->transform()->position())->Send();
    ActiveScrewReturnToSlot();
    return;
  }
  // Only a screw with a connected one is held to a range. The test comes before the screw leaves
  // its slot, so a refused move has nothing to restore there.
  if (lifted->HasConnectedScrew() && !lifted->CheckInsideRange(hole->transform()->position())) {
    TapRefusedEvent::Create(TapRefusedEvent::Reason::TooFar, hole->transform()->position())->Send();
    lifted->RopeBackAnimation(hole);
    activeScrew.reset();
    return;
  }
  // The old hole lets go before the new one takes the screw, so the two never hold it together.
  lifted->RemoveFromSlot();
  hole->SetScrew(lifted);
  activeScrew.reset();
}

// Does nothing when no screw is lifted, so callers such as the undo need not check first.
void InputHandler::ActiveScrewReturnToSlot() {
  Screws::Screw* lifted = activeScrew.get();
  if (!lifted) return;
  Screws::ScrewReturnSlotEvent::Create(lifted);
  lifted->DownAnimation();
  activeScrew.reset();
}

}  // namespace VelkGames::Tavron::Inputts
