#pragma once
// The tween engine's front door: factories for tweens and sequences, the once-per-frame
// update, and control by id. It animates values through getter and setter callbacks and
// knows nothing of what they belong to; shortcuts for transforms, images and canvas groups
// are built on top of it.
//
//   Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.3f)
//       .SetEase(Ease::Linear).SetId(this).OnComplete([this] { Shown(); });
//
// A tween starts on the next Update after it is made, reading its start value then (after
// its delay). Unless told otherwise it eases with defaultEase, plays once, advances on
// scaled game time, and dies when it completes. Tweens::Kill(id) stops every tween whose
// id or target is `id`, leaving values where they are, or first jumping them to their end.

#include "engine/base/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

namespace eng {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
                     std::same_as<T, Quaternion> || std::same_as<T, Color>;

class Tweens {
 public:
  template <class T>
  using Getter = std::type_identity_t<std::function<T()>>;
  template <class T>
  using Setter = std::type_identity_t<std::function<void(T)>>;

  // The ease of tweens that name none. Sequences keep Linear whatever this says.
  static inline Ease defaultEase = Ease::OutQuad;

  // Sets up the engine with room for 200 tweens and 50 sequences; later calls do nothing.
  // Making a tween does this by itself when needed.
  static void Init();
  // Makes sure that many tweens and sequences can run at once without allocating. It only
  // ever grows the room.
  static void SetCapacity(int tweens, int sequences);
  // Once per frame, from the frame loop.
  static void Update(float deltaTime, float unscaledDeltaTime);

  // From the getter's value at the start to `end` over `duration` seconds. A Quaternion
  // takes the shortest way.
  template <TweenValue T>
  static Tween To(Getter<T> getter, Setter<T> setter, const T& end, float duration);
  // A plain number from `from` to `to`, handed to `onValue` at every step.
  static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
  // A rotation to Euler angles in degrees (see RotateMode; LocalAxisAdd and relative
  // FastBeyond360 turn by the angles given, so 720 is two full turns).
  static Tween RotateEuler(Getter<Quaternion> getter, Setter<Quaternion> setter, const Vector3& endEulerDegrees,
                           float duration, RotateMode mode = RotateMode::Fast);
  // Swings out along `punch` and back, `vibrato` swings a second, each smaller than the
  // last; `elasticity` (0..1) is how far past the start the back swings go. Ends exactly on
  // the start value.
  static Tween Punch(Getter<Vector3> getter, Setter<Vector3> setter, const Vector3& punch, float duration,
                     int vibrato = 10, float elasticity = 1);
  // Shakes around the start value, never farther than `strength` on any axis (no motion on
  // an axis of zero strength), `vibrato` shakes a second, each turned from the last by up to
  // `randomness` degrees, dying away if fadeOut. Ends exactly on the start value.
  static Tween Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration, const Vector3& strength,
                     int vibrato = 10, float randomness = 90, bool fadeOut = true);
  static eng::Sequence Sequence();

  // Every tween (not inside a sequence) whose id or target is `id`, as it was when the call
  // began. A null id names no tween. Kill returns how many were killed, Complete how many
  // completed (endless loops cannot).
  static int Kill(const void* id, bool complete = false);
  static int Complete(const void* id, bool withCallbacks = false);
  static bool IsTweening(const void* id);
  static int KillAll(bool complete = false);
  // Live tweens and sequences the engine drives (those inside sequences not counted).
  static int ActiveCount();

  // Where warnings about misuse go (a sequence given a tween that already plays on its
  // own, for instance); stderr until set. The app points it at the engine log.
  static void SetWarningHandler(std::function<void(std::string_view)> handler);
  // The seed of the random source shakes draw from, for repeatable runs.
  static void SetRandomSeed(std::uint32_t seed);
  // Kills everything without callbacks and restores every default. Test fixtures only.
  static void ResetForTests();
};

extern template Tween Tweens::To<float>(Getter<float>, Setter<float>, const float&, float);
extern template Tween Tweens::To<Vector2>(Getter<Vector2>, Setter<Vector2>, const Vector2&, float);
extern template Tween Tweens::To<Vector3>(Getter<Vector3>, Setter<Vector3>, const Vector3&, float);
extern template Tween Tweens::To<Quaternion>(Getter<Quaternion>, Setter<Quaternion>, const Quaternion&, float);
extern template Tween Tweens::To<Color>(Getter<Color>, Setter<Color>, const Color&, float);

}  // namespace eng
