/*
 * Routes clicks through setIsOn, which stores the new state before listeners run.
 */
#include "engine/ui/Toggle.h"

namespace eng {

void Toggle::setIsOn(bool value) {
  if (value == isOn_) return;
  isOn_ = value;
  onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
  if (IsInteractable()) setIsOn(!isOn_);
}

}  // namespace eng
