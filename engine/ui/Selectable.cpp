/*
 * Asks the canvas groups only once the control's own flag and active state pass.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::Effective(*gameObject()).interactable;
}

}  // namespace eng
