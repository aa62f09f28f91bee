/*
 * Samples a smooth curve through keyframes by cubic Hermite blending, holding the end values
 * outside their range; the constructor's sort is what makes the binary search in Evaluate valid.
 */
#include "engine/audio/AnimationCurve.h"

#include <algorithm>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& b = *after;
  const Keyframe& a = *(after - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float t = (time - a.time) / span;
  const float t2 = t * t, t3 = t2 * t;
  // Tangents are slopes per unit of time, hence the span factor. Flat keys (0, 0) and (2, 10) give
  // 5 at time 1.
  return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent + (-2 * t3 + 3 * t2) * b.value +
         (t3 - t2) * span * b.inTangent;
}

}  // namespace eng
