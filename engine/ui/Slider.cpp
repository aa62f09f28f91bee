/*
 * Passes each new value through Constrain and notifies listeners only when the stored result
 * differs.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"

namespace eng {

float Slider::Constrain(float value) const {
  // std::clamp would let a NaN through, since its comparisons are all false.
  if (std::isnan(value)) value = min_;
  if (wholeNumbers_) value = std::round(value);
  return std::clamp(value, min_, max_);
}

void Slider::setValue(float value) {
  const float constrained = Constrain(value);
  if (constrained == value_) return;
  value_ = constrained;
  onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }

void Slider::setNormalizedValue(float normalized) { setValue(min_ + (max_ - min_) * Mathf::Clamp01(normalized)); }

void Slider::setRange(float min, float max) {
  if (min > max) std::swap(min, max);
  min_ = min;
  max_ = max;
  // Constrains the old value to the new range; listeners hear about it only if it had to move.
  setValue(value_);
}

void Slider::setWholeNumbers(bool value) {
  wholeNumbers_ = value;
  setValue(value_);
}

}  // namespace eng
