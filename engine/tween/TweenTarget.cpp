/*
 * Turns an eased amount into a value and hands it to the setter of whatever is animated. A setup
 * call (Blend, Number, Rotation, Punch or Shake) stores the accessors and picks a motion; Startup
 * then reads the start value and resolves the end, the change or a laid-out path; ApplyAny blends
 * from those and writes. Floats, vectors, colours and quaternions all travel as one packed vec4,
 * so the blending is written once and the type matters again only at the accessors. Distance and
 * ApplyAny rely on what Startup has resolved, so it has to run before them.
 */
#include "engine/tween/TweenTarget.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace eng {
namespace {

// Lanes a type doesn't use are zero, so they stay zero through a blend and add nothing to the
// length Distance takes.
glm::vec4 Pack(float v) { return {v, 0, 0, 0}; }
glm::vec4 Pack(const Vector2& v) { return {v, 0, 0}; }
glm::vec4 Pack(const Vector3& v) { return {v, 0}; }
glm::vec4 Pack(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }

template <class T>
T Unpack(const glm::vec4& v) {
  // The quaternion constructor is given w first, while the packed form keeps w last.
  if constexpr (std::is_same_v<T, float>) return v.x;
  else if constexpr (std::is_same_v<T, Vector2>) return Vector2(v.x, v.y);
  else if constexpr (std::is_same_v<T, Vector3>) return Vector3(v.x, v.y, v.z);
  else if constexpr (std::is_same_v<T, Quaternion>) return Quaternion(v.w, v.x, v.y, v.z);
  else return Color(v.x, v.y, v.z, v.w);
}

// A getter that hands back a zero quaternion would turn every blend into NaN; such a value
// means "no rotation yet" and is read as the identity.
Quaternion SafeNormalize(const Quaternion& q) {
  // A NaN length fails this comparison too, so it also ends up as the identity.
  const float length = glm::length(q);
  return length > Mathf::Epsilon ? q / length : QuaternionIdentity();
}

Vector3 RandomUnitVector(std::mt19937& random) {
  std::uniform_real_distribution<float> height(-1.0f, 1.0f), turn(0.0f, 2 * Mathf::PI);
  // An even height plus an even turn spreads directions evenly over the sphere; picking two even
  // angles would crowd them at the poles. For z = 0.6 the circle at that height has radius 0.8.
  const float z = height(random), phi = turn(random);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// `direction` turned by up to `maxDegrees` about a random axis square to it.
Vector3 Jitter(const Vector3& direction, float maxDegrees, std::mt19937& random) {
  // The cross product is square to `direction`, but shrinks to nothing when the random vector is
  // nearly parallel to it, and normalizing that would give NaN. A fixed axis then steps in, chosen
  // by how far `direction` already leans along x.
  Vector3 axis = glm::cross(direction, RandomUnitVector(random));
  if (glm::length(axis) < 1e-4f) axis = glm::cross(direction, std::fabs(direction.x) < 0.9f ? kRight : kUp);
  std::uniform_real_distribution<float> angle(-maxDegrees, maxDegrees);
  return glm::angleAxis(angle(random) * Mathf::Deg2Rad, glm::normalize(axis)) * direction;
}

// Keeps a shake inside the axes it was given strength on (a camera shaken in x and y only
// never moves in z), still as a unit direction so no axis exceeds its strength.
Vector3 KeepToAxes(const Vector3& direction, const Vector3& axes, const Vector3& fallback) {
  // `axes` is a mask of ones and zeros: (0.6, 0, 0.8) kept to x and y becomes (0.6, 0, 0), then
  // (1, 0, 0). If almost nothing is left, the fallback gives the direction, and a zero fallback
  // gives no movement.
  const Vector3 kept = direction * axes;
  if (glm::length(kept) > 1e-4f) return glm::normalize(kept);
  return glm::length(fallback) > 0 ? glm::normalize(fallback) : Vector3(0);
}

}  // namespace

template <class T>
void TweenTarget::Blend(std::function<T()> get, std::function<void(T)> set, const T& end) {
  // Only the accessors, motion and end are set here. A target used before must go through Clear
  // first, or a leftover fixedStart_ would make Startup skip reading the new start.
  auto& access = access_.template emplace<ValueAccess<T>>();
  access.get = std::move(get);
  access.set = std::move(set);
  motion_ = std::is_same_v<T, Quaternion> ? Motion::Slerp : Motion::Blend;
  end_ = Pack(end);
}

// The template's body lives in this source file, so each type that callers may blend needs an
// instantiation here or it won't link.
template void TweenTarget::Blend<float>(std::function<float()>, std::function<void(float)>, const float&);
template void TweenTarget::Blend<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, const Vector2&);
template void TweenTarget::Blend<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, const Vector3&);
template void TweenTarget::Blend<Quaternion>(std::function<Quaternion()>, std::function<void(Quaternion)>,
                                             const Quaternion&);
template void TweenTarget::Blend<Color>(std::function<Color()>, std::function<void(Color)>, const Color&);

void TweenTarget::Number(float from, float to, std::function<void(float)> onValue) {
  access_ = ValueAccess<float>{nullptr, std::move(onValue)};
  motion_ = Motion::Blend;
  // There is no getter, so the given start must stand: this flag keeps Startup from reading one.
  fixedStart_ = true;
  start_ = Pack(from);
  end_ = Pack(to);
}

void TweenTarget::Rotation(std::function<Quaternion()> get, std::function<void(Quaternion)> set,
                           const Vector3& endDegrees, RotateMode mode) {
  access_ = ValueAccess<Quaternion>{std::move(get), std::move(set)};
  rotateMode_ = mode;
  eulerChange_ = endDegrees;  // the given end until Startup resolves it
  // Fast takes the short way round, so from 0 to 350 degrees it turns 10 degrees backwards.
  // FastBeyond360 blends the angles themselves, so 720 really is two turns.
  switch (mode) {
    case RotateMode::Fast: motion_ = Motion::Slerp; break;
    case RotateMode::FastBeyond360: motion_ = Motion::EulerBlend; break;
    case RotateMode::LocalAxisAdd: motion_ = Motion::LocalAxisAdd; break;
  }
  // Tells Startup's Slerp case that the end is in eulerChange_, not in end_.
  fromEuler_ = true;
}

void TweenTarget::Punch(std::function<Vector3()> get, std::function<void(Vector3)> set, const Vector3& punch,
                        int vibrato, float elasticity) {
  access_ = ValueAccess<Vector3>{std::move(get), std::move(set)};
  motion_ = Motion::Path;
  pathShape_ = PathShape::Punch;
  pathSize_ = punch;
  vibrato_ = vibrato;
  // A NaN would pass through the clamp and spoil the path, so non-finite input becomes 1. At 0 the
  // back swings stop at the start value.
  elasticity_ = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
}

void TweenTarget::Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, const Vector3& strength,
                        int vibrato, float randomness, bool fadeOut) {
  access_ = ValueAccess<Vector3>{std::move(get), std::move(set)};
  motion_ = Motion::Path;
  pathShape_ = PathShape::Shake;
  // Directions are random, so a sign on the strength means nothing; LayOutShake also counts an
  // axis as active only when its size is above zero.
  pathSize_ = glm::abs(strength);
  vibrato_ = vibrato;
  randomness_ = std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 90.0f;
  fadeOut_ = fadeOut;
}

// Resolves the end in place, so it may run once per setup: a second relative run would add the
// start again.
void TweenTarget::Startup(bool relative, float duration, std::mt19937& random) {
  if (!fixedStart_) start_ = Read();
  switch (motion_) {
    case Motion::None: break;
    case Motion::Blend:
      // With start 2 and end 3, a relative tween ends at 5 with change 3; otherwise the change is
      // 1.
      if (relative) end_ = start_ + end_;
      change_ = end_ - start_;
      break;
    case Motion::Slerp: {
      const Quaternion from = SafeNormalize(Unpack<Quaternion>(start_));
      Quaternion to;
      if (fromEuler_) {
        // Relative Euler ends add degrees to the start's angles, while a relative quaternion end
        // is applied in the start's own frame.
        to = QuaternionFromEuler(relative ? EulerFromQuaternion(from) + eulerChange_ : eulerChange_);
      } else {
        to = Unpack<Quaternion>(end_);
        if (relative) to = from * to;
      }
      start_ = Pack(from);
      end_ = Pack(SafeNormalize(to));
      break;
    }
    case Motion::EulerBlend: {
      const Quaternion from = SafeNormalize(Unpack<Quaternion>(start_));
      start_ = Pack(from);
      eulerStart_ = EulerFromQuaternion(from);
      // The difference isn't wrapped: from 90 to 450 degrees leaves a change of 360, a full turn.
      // A relative end already is the change.
      if (!relative) eulerChange_ -= eulerStart_;
      break;
    }
    case Motion::LocalAxisAdd:
      start_ = Pack(SafeNormalize(Unpack<Quaternion>(start_)));
      break;
    case Motion::Path: {
      // vibrato counts swings per second; even a short punch swings out and back.
      const float swings = std::max(0.0f, static_cast<float>(vibrato_)) * std::max(0.0f, duration);
      // Vibrato 10 over 0.5 seconds gives 5 segments. The floor of 2 also keeps the layouts'
      // division by segments - 1 away from zero, and the cap bounds the path's size.
      const int segments = std::max(2, static_cast<int>(std::min(swings, 10000.0f)));
      if (pathShape_ == PathShape::Punch) LayOutPunch(segments);
      else LayOutShake(segments, random);
      break;
    }
  }
}

void TweenTarget::LayOutPunch(int segments) {
  // Out along the punch, back past the start by `elasticity`, each swing smaller than the
  // last, and home.
  path_.assign(static_cast<size_t>(segments) + 1, Vector3(0));
  for (int i = 1; i < segments; ++i) {
    // Falls evenly from 1: with 5 segments the decay is 1, 0.75, 0.5, 0.25. A punch of 1 with
    // elasticity 0.5 passes 0, 1, -0.375, 0.5, -0.125, 0.
    const float decay = static_cast<float>(segments - i) / static_cast<float>(segments - 1);
    path_[i] = (i % 2 == 1) ? pathSize_ * decay : -pathSize_ * (decay * elasticity_);
  }
}

void TweenTarget::LayOutShake(int segments, std::mt19937& random) {
  // Each swing heads roughly back the way the last one came, turned by up to `randomness`.
  path_.assign(static_cast<size_t>(segments) + 1, Vector3(0));
  const Vector3 axes(pathSize_.x > 0 ? 1.0f : 0.0f, pathSize_.y > 0 ? 1.0f : 0.0f, pathSize_.z > 0 ? 1.0f : 0.0f);
  Vector3 direction = KeepToAxes(RandomUnitVector(random), axes, axes);
  for (int i = 1; i < segments; ++i) {
    // The first swing is free to go anywhere; later ones start from the reverse of the last, which
    // is also the fallback.
    if (i > 1) direction = KeepToAxes(Jitter(-direction, randomness_, random), axes, -direction);
    const float fade = fadeOut_ ? static_cast<float>(segments - i) / static_cast<float>(segments - 1) : 1.0f;
    path_[i] = pathSize_ * direction * fade;
  }
}

Vector3 TweenTarget::PathOffset(float progress) const {
  const int segments = static_cast<int>(path_.size()) - 1;
  if (segments < 1) return Vector3(0);
  // The clamp holds an overshooting ease at the path's ends. With 5 segments, progress 0.5 gives
  // 2.5: halfway between points 2 and 3.
  const float along = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(segments);
  // At progress 1 the index would be the last point, which has no successor, so it is held one
  // lower and the mix lands on that point.
  const int index = std::min(static_cast<int>(along), segments - 1);
  return glm::mix(path_[index], path_[index + 1], along - static_cast<float>(index));
}

std::optional<float> TweenTarget::Distance() const {
  switch (motion_) {
    case Motion::Blend: return glm::length(change_);
    case Motion::Slerp: {
      // A quaternion and its negative are the same rotation, so the absolute value measures the
      // short way. The cap keeps rounding from handing acos more than 1.
      const float cosHalf = std::min(1.0f, std::fabs(glm::dot(start_, end_)));
      return 2 * std::acos(cosHalf) * Mathf::Rad2Deg;
    }
    case Motion::EulerBlend:
    // Measured on the unwrapped angles, so a full turn counts as 360 degrees, not 0.
    case Motion::LocalAxisAdd: return glm::length(eulerChange_);
    case Motion::None:
    case Motion::Path: break;
  }
  return std::nullopt;
}

Quaternion TweenTarget::SlerpAt(float eased, int increments) const {
  const Quaternion from = Unpack<Quaternion>(start_), to = Unpack<Quaternion>(end_);
  Quaternion q = eased == 0 ? from : eased == 1 ? to : glm::slerp(from, to, eased);
  if (increments > 0) {
    // Each incremental loop turns once more by the whole start-to-end rotation.
    const Quaternion step = to * glm::conjugate(from);
    // With a 90 degree step, two increments and half of the loop done, the result is 45 + 180 =
    // 225 degrees from the start.
    q = glm::angleAxis(glm::angle(step) * static_cast<float>(increments), glm::axis(step)) * q;
  }
  return q;
}

void TweenTarget::ApplyAny(float eased, int increments) const {
  const float loops = static_cast<float>(increments);
  switch (motion_) {
    case Motion::None: return;
    case Motion::Blend: {
      // The end is written as given, not recomputed, so a finished tween lands on it exactly.
      glm::vec4 value = eased == 1 ? end_ : start_ + change_ * eased;
      // Start 2, end 5 and two increments finish at 5 + 6 = 11, so each loop begins where the one
      // before ended.
      if (increments > 0) value += change_ * loops;
      Write(value);
      return;
    }
    case Motion::Slerp: WriteRotation(SlerpAt(eased, increments)); return;
    case Motion::EulerBlend: WriteRotation(QuaternionFromEuler(eulerStart_ + eulerChange_ * (eased + loops))); return;
    case Motion::LocalAxisAdd:
      // Multiplying on the right turns about the start rotation's own axes.
      WriteRotation(Unpack<Quaternion>(start_) * QuaternionFromEuler(eulerChange_ * (eased + loops)));
      return;
    // A path comes home to its start, so increments have nothing to add.
    case Motion::Path: Write(Pack(Vector3(start_) + PathOffset(eased))); return;
  }
}

glm::vec4 TweenTarget::Read() const {
  return std::visit(
      [this](const auto& access) -> glm::vec4 {
        if constexpr (std::is_same_v<std::decay_t<decltype(access)>, std::monostate>) {
          return start_;
        } else {
          return access.get ? Pack(access.get()) : start_;
        }
      },
      access_);
}

void TweenTarget::Write(const glm::vec4& packed) const {
  // Plain numbers are most of what a game tweens; they skip the general dispatch.
  if (const auto* number = std::get_if<ValueAccess<float>>(&access_)) {
    if (number->set) number->set(packed.x);
    return;
  }
  std::visit(
      [&packed](const auto& access) {
        using A = std::decay_t<decltype(access)>;
        // The type below comes from the getter's signature; inside decltype the getter isn't
        // called, so an empty one does no harm.
        if constexpr (!std::is_same_v<A, std::monostate>) {
          using T = std::decay_t<decltype(access.get())>;
          if (access.set) access.set(Unpack<T>(packed));
        }
      },
      access_);
}

void TweenTarget::WriteRotation(const Quaternion& q) const { Write(Pack(q)); }

bool TweenTarget::HasSetter() const {
  return std::visit(
      [](const auto& access) {
        if constexpr (std::is_same_v<std::decay_t<decltype(access)>, std::monostate>) return false;
        else return static_cast<bool>(access.set);
      },
      access_);
}

void TweenTarget::Clear() {
  // Destroys the stored getter and setter together with what they captured. Path settings such as
  // vibrato are left alone, because Punch and Shake each set those their layout reads.
  access_ = std::monostate{};
  motion_ = Motion::None;
  fixedStart_ = false;
  fromEuler_ = false;
  start_ = end_ = change_ = glm::vec4(0);
  eulerStart_ = eulerChange_ = pathSize_ = Vector3(0);
  path_.clear();  // keeps its room for the next punch or shake on this record
}

}  // namespace eng
