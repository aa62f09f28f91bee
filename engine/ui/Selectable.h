#pragma once
// A control the player can operate. It takes input only while its own interactable flag
// is set, every canvas group above it is interactable, and it is active and enabled.
#include "engine/core/Component.h"

namespace eng {

class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool value) { interactable_ = value; }
  bool IsInteractable() const;

 private:
  bool interactable_ = true;
};

}  // namespace eng
