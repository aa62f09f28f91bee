/*
 * Drives a child image as the cursor: Initialize finds it and records its resting scale, which
 * presses shrink from and lifts return to. Until an image has been found, the other calls do
 * nothing.
 */
#include "game/ui/screens/widgets/FingerCursor.h"

#include "engine/animation/TransformTweens.h"
#include "engine/core/GameObject.h"

namespace VelkGames::UI::Stars::Cursors {

void FingerCursor::Initialize() {
  rectTransform = GetComponent<eng::RectTransform>();
  image = gameObject()->GetComponentInChildren<eng::Image>(true);
  if (image) defaultScale = image->transform()->localScale();
}

void FingerCursor::DeInitialize() { SetActivation(false); }

void FingerCursor::SetPosition(const eng::Vector3& position) {
  if (image) image->rectTransform().setAnchoredPosition3D(position);
}

void FingerCursor::SetState(bool isTouchDown) {
  if (!image) return;
  eng::Transform& picture = *image->transform();
  eng::Tweens::Kill(&picture);
  if (isTouchDown) {
    // Starting from the full scale gives a quick second press the same dip, even when the tween
    // just killed had left the picture part way.
    picture.setLocalScale(defaultScale);
    eng::DOScale(picture, defaultScale * PRESSED_SCALE, PRESS_TIME);
  } else {
    eng::DOScale(picture, defaultScale, PRESS_TIME);
  }
}

void FingerCursor::SetActivation(bool activate) {
  if (image) image->setEnabled(activate);
}

}  // namespace VelkGames::UI::Stars::Cursors
