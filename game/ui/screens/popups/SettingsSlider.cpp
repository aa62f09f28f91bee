/*
 * Moves and colours the drawing of a switch, keeping one tween so that a new change replaces a
 * slide in progress.
 */
#include "game/ui/screens/popups/SettingsSlider.h"

#include "engine/animation/UiTweens.h"

namespace VelkGames::Settings {

void SettingsSlider::OnStatusChange(bool isActive, float duration) {
  // Stopped first, or the old slide and the new position would pull the knob two ways.
  tween.Kill(false);
  const float x = isActive ? ON_X : OFF_X;
  if (eng::RectTransform* knob = markTransform.get()) {
    if (duration <= 0) {
      eng::Vector2 at = knob->anchoredPosition();
      at.x = x;
      knob->setAnchoredPosition(at);
      tween = {};
    } else {
      tween = eng::DOAnchorPosX(*knob, x, duration);
    }
  }
  if (eng::Image* track = background.get()) track->setColor(isActive ? activeBackgroundColor : inactivateBackgroundColor);
  if (eng::Image* knob = mark.get()) knob->setColor(isActive ? activeMarkColor : inactivateMarkColor);
}

}  // namespace VelkGames::Settings
