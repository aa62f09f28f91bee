/*
 * Turns finger callbacks into cursor movement and presses. The callbacks, subscribed only while
 * the component is enabled, follow one finger at a time and leave behind a position and two flags.
 * Update turns these into one SetPosition and at most one SetState call a frame. Initialize has to
 * measure the cursor's parent before that, since a zero size would pin the cursor to its anchored
 * origin.
 */
#include "game/ui/screens/widgets/FingerCursorController.h"

#include "engine/core/GameObject.h"
#include "engine/input/TouchLayer.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/feedback/CameraSystem.h"
#include "game/framework/Velk.h"

namespace VelkGames::UI::Stars::Cursors {

void FingerCursorController::Awake() {
  cursor = gameObject()->GetComponentInChildren<BaseCursor>(true);
  gameObject()->SetActive(false);
}

void FingerCursorController::Start() { Initialize(); }

void FingerCursorController::Initialize() {
  if (!cursor) return;
  cursor->Initialize();
  if (eng::Transform* parent = cursor->transform()->parent())
    if (auto* parentRect = parent->gameObject()->GetComponent<eng::RectTransform>()) {
      // Measured here and not in Update, so a parent resized later needs another Initialize before
      // the cursor lines up with it.
      const eng::Rect r = parentRect->rect();
      size = {r.width, r.height};
    }
}

void FingerCursorController::DeInitialize() {
  if (cursor) cursor->DeInitialize();
}

void FingerCursorController::SetActive(bool activate) {
  if (cursor) cursor->SetActivation(activate);
}

void FingerCursorController::Editor_OpenOrCloseFingerCursor() {
  if (cursor) cursor->gameObject()->SetActive(!cursor->gameObject()->activeSelf());
}

void FingerCursorController::OnEnable() {
  downToken = eng::TouchLayer::OnFingerDown([this](const eng::Finger& f) { OnFingerDown(f); });
  moveToken = eng::TouchLayer::OnFingerUpdate([this](const eng::Finger& f) {
    if (primaryFinger == f.index) pointerPosition = f.screenPosition;
  });
  upToken = eng::TouchLayer::OnFingerUp([this](const eng::Finger& f) { OnFingerUp(f); });
}

void FingerCursorController::OnDisable() {
  eng::TouchLayer::Unsubscribe(downToken);
  eng::TouchLayer::Unsubscribe(moveToken);
  eng::TouchLayer::Unsubscribe(upToken);
  // The lift of a finger still held now will not be heard. Keeping its index would make
  // OnFingerDown turn away new presses after the next enabling.
  primaryFinger.reset();
  wentDown = wentUp = false;
}

void FingerCursorController::OnFingerDown(const eng::Finger& finger) {
  if (primaryFinger) return;
  primaryFinger = finger.index;
  pointerPosition = finger.screenPosition;
  wentDown = true;
}

void FingerCursorController::OnFingerUp(const eng::Finger& finger) {
  // An empty primaryFinger equals no index, so this drops stray lifts as well as those of other
  // fingers.
  if (primaryFinger != finger.index) return;
  primaryFinger.reset();
  pointerPosition = finger.screenPosition;
  wentUp = true;
}

eng::Vector2 FingerCursorController::ToViewport(const eng::Vector2& screenPosition) const {
  if (eng::Camera* camera = Systems::Velk::GetSystem<Systems::Cameras::CameraSystem>()->UICamera())
    return eng::Vector2(camera->ScreenToViewportPoint(eng::Vector3(screenPosition, 0)));
  // Overlay canvases have no camera: the screen itself is the viewport.
  const float width = static_cast<float>(eng::Screen::width());
  const float height = static_cast<float>(eng::Screen::height());
  if (width < 1 || height < 1) return {0, 0};
  return {screenPosition.x / width, screenPosition.y / height};
}

void FingerCursorController::Update() {
  if (!cursor) return;
  const eng::Vector2 viewport = ToViewport(pointerPosition);
  // The viewport fraction is scaled to the parent's size: (0.5, 0.25) in a parent of 1080 by 1920
  // gives (540, 480), counted from the picture's anchor.
  cursor->SetPosition({viewport.x * size.x, viewport.y * size.y, 0});
  // A press and a lift within one frame still show the press first; the lift follows.
  if (wentDown) {
    wentDown = false;
    cursor->SetState(true);
  } else if (wentUp) {
    wentUp = false;
    cursor->SetState(false);
  }
}

}  // namespace VelkGames::UI::Stars::Cursors
