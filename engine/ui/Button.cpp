/*
 * Routes pointer clicks through Click, so they meet the same interactable check as direct calls.
 */
#include "engine/ui/Button.h"

namespace eng {

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick_.Invoke();
  return true;
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) { Click(); }

}  // namespace eng
