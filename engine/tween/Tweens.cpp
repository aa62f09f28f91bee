/*
 * Forwards each call to the single TweenManager, which owns the records. The factories share one
 * path: take a new record, fill its value with the callbacks and the end, warn if the setter is
 * empty, and return a handle. The start value isn't read on this path; that waits for
 * TweenTarget::Startup.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenManager.h"

namespace eng {
namespace {

TweenManager& Manager() { return TweenManager::Instance(); }

// A tween without a setter runs but can change nothing: almost surely a wiring mistake.
void WarnIfMute(const TweenRecord& record, const char* factory) {
  // Meaningful only once the record's value has been filled, so each factory calls this after that
  // step.
  if (!record.value.HasSetter()) {
    Manager().Warn(std::string("Tweens::") + factory + " was given no setter; the tween will change nothing");
  }
}

}  // namespace

void Tweens::Init() { Manager().Init(); }

void Tweens::SetCapacity(int tweens, int sequences) { Manager().SetCapacity(tweens, sequences); }

void Tweens::Update(float deltaTime, float unscaledDeltaTime) { Manager().Update(deltaTime, unscaledDeltaTime); }

// Getter and Setter take no part in deducing T, which is what lets callers pass lambdas; T comes
// from `end` alone. An end of 1.0f gives float, while 1.0 gives double and fails TweenValue.
template <TweenValue T>
Tween Tweens::To(Getter<T> getter, Setter<T> setter, const T& end, float duration) {
  TweenRecord& record = Manager().NewRecord(RecordKind::Tweener, duration);
  // The callbacks are moved into the record, so the check below asks the record and not the
  // parameters.
  record.value.Blend<T>(std::move(getter), std::move(setter), end);
  WarnIfMute(record, "To");
  return Manager().HandleOf(record);
}

// The template's body is visible only in this file, so each type TweenValue admits needs a line
// here and an extern one in the header. A type without them would compile at the call and fail to
// link.
template Tween Tweens::To<float>(Getter<float>, Setter<float>, const float&, float);
template Tween Tweens::To<Vector2>(Getter<Vector2>, Setter<Vector2>, const Vector2&, float);
template Tween Tweens::To<Vector3>(Getter<Vector3>, Setter<Vector3>, const Vector3&, float);
template Tween Tweens::To<Quaternion>(Getter<Quaternion>, Setter<Quaternion>, const Quaternion&, float);
template Tween Tweens::To<Color>(Getter<Color>, Setter<Color>, const Color&, float);

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  TweenRecord& record = Manager().NewRecord(RecordKind::Tweener, duration);
  record.value.Number(from, to, std::move(onValue));
  WarnIfMute(record, "Float");
  return Manager().HandleOf(record);
}

Tween Tweens::RotateEuler(Getter<Quaternion> getter, Setter<Quaternion> setter, const Vector3& endEulerDegrees,
                          float duration, RotateMode mode) {
  TweenRecord& record = Manager().NewRecord(RecordKind::Tweener, duration);
  // The end goes in as angles, not as a quaternion: 0 and 720 degrees are the same orientation,
  // and only the angles still tell them apart.
  record.value.Rotation(std::move(getter), std::move(setter), endEulerDegrees, mode);
  WarnIfMute(record, "RotateEuler");
  return Manager().HandleOf(record);
}

Tween Tweens::Punch(Getter<Vector3> getter, Setter<Vector3> setter, const Vector3& punch, float duration, int vibrato,
                    float elasticity) {
  TweenRecord& record = Manager().NewRecord(RecordKind::Tweener, duration);
  record.value.Punch(std::move(getter), std::move(setter), punch, vibrato, elasticity);
  WarnIfMute(record, "Punch");
  return Manager().HandleOf(record);
}

Tween Tweens::Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration, const Vector3& strength,
                    int vibrato, float randomness, bool fadeOut) {
  TweenRecord& record = Manager().NewRecord(RecordKind::Tweener, duration);
  // The waypoints are laid out in TweenTarget::Startup, not here. Strength comes first in this
  // call but after the duration in the factory's own parameters.
  record.value.Shake(std::move(getter), std::move(setter), strength, vibrato, randomness, fadeOut);
  WarnIfMute(record, "Shake");
  return Manager().HandleOf(record);
}

// A sequence begins with duration 0 and has no value to fill, hence no setter check.
eng::Sequence Tweens::Sequence() { return Manager().SequenceHandleOf(Manager().NewRecord(RecordKind::Sequence, 0)); }

int Tweens::Kill(const void* id, bool complete) { return Manager().KillById(id, complete); }

int Tweens::Complete(const void* id, bool withCallbacks) { return Manager().CompleteById(id, withCallbacks); }

bool Tweens::IsTweening(const void* id) { return Manager().IsTweening(id); }

int Tweens::KillAll(bool complete) { return Manager().KillAll(complete); }

int Tweens::ActiveCount() { return Manager().ActiveCount(); }

void Tweens::SetWarningHandler(std::function<void(std::string_view)> handler) {
  Manager().SetWarningHandler(std::move(handler));
}

void Tweens::SetRandomSeed(std::uint32_t seed) { Manager().SetRandomSeed(seed); }

void Tweens::ResetForTests() {
  Manager().ResetForTests();
  // defaultEase lives in Tweens, outside the manager, so it is restored separately. Keep this
  // equal to its initializer in the header.
  defaultEase = Ease::OutQuad;
}

}  // namespace eng
