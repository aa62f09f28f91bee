#pragma once
// A curve of keys (time, value, in- and out-tangent), evaluated with cubic Hermite segments
// and held flat before the first key and after the last; used for distance roll-off.
#include <vector>

namespace eng {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  const std::vector<Keyframe>& keys() const { return keys_; }
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace eng
