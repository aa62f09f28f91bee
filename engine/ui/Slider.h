#pragma once
// A value between a minimum and a maximum (0 and 1 unless set), shown as a bar. Listeners
// hear every change made through setValue; SetValueWithoutNotify changes it silently.
// The value always stays within the range, and moving the range pulls it back in.
#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Slider : public Selectable {
 public:
  float value() const { return value_; }
  void setValue(float value);
  void SetValueWithoutNotify(float value) { value_ = Constrain(value); }
  // 0 at the minimum, 1 at the maximum (0 when the range is empty).
  float normalizedValue() const;
  void setNormalizedValue(float normalized);

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // A range given the wrong way round is taken in order.
  void setRange(float min, float max);
  void setMinValue(float min) { setRange(min, max_); }
  void setMaxValue(float max) { setRange(min_, max); }
  // Rounds the value to whole numbers.
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool value);

  ListenerList<float>& onValueChanged() { return onValueChanged_; }

 private:
  float Constrain(float value) const;

  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
  ListenerList<float> onValueChanged_;
};

}  // namespace eng
