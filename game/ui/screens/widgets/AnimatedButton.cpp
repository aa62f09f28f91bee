/*
 * Remembers the element's resting scale when it wakes and tweens between that and a smaller
 * pressed scale; a scale or multiplier set later does not change either target.
 */
#include "game/ui/screens/widgets/AnimatedButton.h"

#include "engine/animation/TransformTweens.h"
#include "engine/core/GameObject.h"

namespace VelkGames::UI::Buttons {

void AnimatedButton::Awake() {
  initScale = transform()->localScale();
  pressedScale = initScale * onPressScaleMultiplier;
}

void AnimatedButton::OnFingerDown() { ScaleTo(pressedScale); }
void AnimatedButton::OnFingerUp() { ScaleTo(initScale); }

void AnimatedButton::OnPointerDown(eng::PointerEventData& /*eventData*/) { OnFingerDown(); }
void AnimatedButton::OnPointerUp(eng::PointerEventData& /*eventData*/) { OnFingerUp(); }

void AnimatedButton::OnDestroy() { eng::Tweens::Kill(transform()); }

void AnimatedButton::ScaleTo(const eng::Vector3& scale) {
  // A quick tap lifts before the press tween ends, and two tweens would then fight over one scale.
  eng::Tweens::Kill(transform());
  eng::DOScale(*transform(), scale, scaleAnimTime);
}

}  // namespace VelkGames::UI::Buttons
