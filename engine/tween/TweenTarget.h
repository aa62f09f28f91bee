#pragma once
// What a tween animates and how: the getter and setter of one value, the start and end it
// runs between, and the shape of the motion (a straight blend, a rotation, or a punch or
// shake path that comes back to rest). It knows nothing of time: the tween's playback
// hands it an eased progress and it writes the value.

#include "engine/base/Math.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <variant>
#include <vector>

namespace eng {

// How a rotation given in Euler degrees is reached.
//   Fast: the shortest way to the end orientation (never more than half a turn).
//   FastBeyond360: the Euler angles themselves are blended, so 720 degrees is two full turns.
//   LocalAxisAdd: the angles are added about the object's own axes; always relative.
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd };

template <class T>
struct ValueAccess {
  std::function<T()> get;
  std::function<void(T)> set;
};

class TweenTarget {
 public:
  // A blend from the current value to `end`: float, Vector2, Vector3, Color, or Quaternion
  // (which takes the shortest way).
  template <class T>
  void Blend(std::function<T()> get, std::function<void(T)> set, const T& end);
  // A blend of a plain number with a fixed start; nothing is read.
  void Number(float from, float to, std::function<void(float)> onValue);
  void Rotation(std::function<Quaternion()> get, std::function<void(Quaternion)> set, const Vector3& endDegrees,
                RotateMode mode);
  void Punch(std::function<Vector3()> get, std::function<void(Vector3)> set, const Vector3& punch, int vibrato,
             float elasticity);
  void Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, const Vector3& strength, int vibrato,
             float randomness, bool fadeOut);

  // Reads the start value and resolves the end (relative ends are added to the start).
  // Punches and shakes lay out their waypoints here, since their count follows `duration`.
  void Startup(bool relative, float duration, std::mt19937& random);
  // How far one loop travels (units, or degrees for rotations), for speed-based tweens.
  // Empty for punches and shakes, which end where they start.
  std::optional<float> Distance() const;
  // Writes the value at eased progress `eased` of the loop numbered `increments` (0 unless
  // the loops are incremental, where each loop carries on from the end of the last).
  void Apply(float eased, int increments) const {
    // A plain number blended, most of what a game tweens, is written here without the
    // general dispatch (the same value it would compute).
    if (motion_ == Motion::Blend && increments == 0) {
      if (const auto* number = std::get_if<ValueAccess<float>>(&access_)) {
        if (number->set) number->set(eased == 1 ? end_.x : start_.x + change_.x * eased);
        return;
      }
    }
    ApplyAny(eased, increments);
  }
  // A plain number's straight blend, as Apply writes it at increments 0: the setter, the
  // start, the change and the end. Null setter for every other kind of value.
  struct NumberBlend {
    const std::function<void(float)>* set = nullptr;
    float from = 0, change = 0, to = 0;
  };
  NumberBlend AsNumberBlend() const {
    const auto* number = motion_ == Motion::Blend ? std::get_if<ValueAccess<float>>(&access_) : nullptr;
    if (number == nullptr || !number->set) return {};
    return {&number->set, start_.x, change_.x, end_.x};
  }
  bool HasSetter() const;
  void Clear();

 private:
  enum class Motion : std::uint8_t { None, Blend, Slerp, EulerBlend, LocalAxisAdd, Path };
  enum class PathShape : std::uint8_t { Punch, Shake };
  using Access = std::variant<std::monostate, ValueAccess<float>, ValueAccess<Vector2>, ValueAccess<Vector3>,
                              ValueAccess<Quaternion>, ValueAccess<Color>>;

  void ApplyAny(float eased, int increments) const;
  glm::vec4 Read() const;
  void Write(const glm::vec4& packed) const;
  void WriteRotation(const Quaternion& q) const;
  void LayOutPunch(int segments);
  void LayOutShake(int segments, std::mt19937& random);
  Vector3 PathOffset(float progress) const;
  Quaternion SlerpAt(float eased, int increments) const;

  Motion motion_ = Motion::None;
  PathShape pathShape_ = PathShape::Punch;
  RotateMode rotateMode_ = RotateMode::Fast;
  bool fixedStart_ = false;
  bool fromEuler_ = false;  // a Fast rotation given as Euler degrees rather than a quaternion
  Access access_;
  // Blends keep every value type packed in four floats: x, xy, xyz, rgba, or quaternion xyzw.
  glm::vec4 start_{0}, end_{0}, change_{0};
  Vector3 eulerStart_{0}, eulerChange_{0};
  // Punch and shake: the motion's size and feel, and the waypoints (offsets from the start,
  // first and last zero) laid out from them.
  Vector3 pathSize_{0};
  int vibrato_ = 10;
  float elasticity_ = 1;
  float randomness_ = 90;
  bool fadeOut_ = true;
  std::vector<Vector3> path_;
};

extern template void TweenTarget::Blend<float>(std::function<float()>, std::function<void(float)>, const float&);
extern template void TweenTarget::Blend<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>,
                                                 const Vector2&);
extern template void TweenTarget::Blend<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>,
                                                 const Vector3&);
extern template void TweenTarget::Blend<Quaternion>(std::function<Quaternion()>, std::function<void(Quaternion)>,
                                                    const Quaternion&);
extern template void TweenTarget::Blend<Color>(std::function<Color()>, std::function<void(Color)>, const Color&);

}  // namespace eng
