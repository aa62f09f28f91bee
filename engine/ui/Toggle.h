#pragma once
// An on/off switch: a click flips it. Listeners hear every change of state made by a click
// or by setIsOn; SetIsOnWithoutNotify changes it silently (to show a saved setting).
#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  void setIsOn(bool value);
  void SetIsOnWithoutNotify(bool value) { isOn_ = value; }
  ListenerList<bool>& onValueChanged() { return onValueChanged_; }

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  bool isOn_ = true;
  ListenerList<bool> onValueChanged_;
};

}  // namespace eng
