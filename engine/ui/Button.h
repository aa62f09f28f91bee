#pragma once
// A push button: a click (the finger went down and came up on it) runs its listeners,
// unless it is not interactable at that moment.
#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
 public:
  ListenerList<>& onClick() { return onClick_; }

  // Runs the listeners if the button can be operated now; returns whether it did.
  bool Click();

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  ListenerList<> onClick_;
};

}  // namespace eng
