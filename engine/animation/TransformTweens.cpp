/*
 * Builds tweens that read and write a transform through a getter and setter capturing its raw
 * pointer. Each one passes through Linked, which sets the target and ties the tween to the game
 * object, so the pointer is not written through after the object is gone. Most shortcuts tween the
 * property directly; the rotation shake instead tweens an offset and applies it to a remembered
 * rotation.
 */
#include "engine/animation/TransformTweens.h"

#include <memory>

#include "engine/animation/LinkedTween.h"
#include "engine/core/GameObject.h"

namespace eng {

namespace {
// Target and owner differ here: callers kill or complete by the transform's address, while the
// lifetime watched is that of its game object.
Tween Linked(Tween tween, Transform& transform) { return LinkedTween(tween, &transform, transform.gameObject()); }

// One axis of a position, the other two read afresh at every write.
Tween MoveAxis(Transform& transform, int axis, float end, float duration, bool local) {
  Transform* t = &transform;
  // The same flag picks the getter and the setter, so start, end and writes all stay in one space.
  auto get = [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; };
  auto set = [t, axis, local](float v) {
    // Reading the position again lets tweens on different axes run together. If an x tween has
    // just written 5 and this y tween holds 2, the result is (5, 2, z); a position kept from the
    // start would undo the x move.
    Vector3 p = local ? t->localPosition() : t->position();
    p[axis] = v;
    if (local) t->setLocalPosition(p);
    else t->setPosition(p);
  };
  return Linked(Tweens::To<float>(get, set, end, duration), transform);
}
}  // namespace

// Writes all three axes each time, so it overrides a single-axis move running on the same
// transform.
Tween DOMove(Transform& transform, const Vector3& end, float duration) {
  Transform* t = &transform;
  return Linked(Tweens::To<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->setPosition(v); }, end,
                                    duration),
                transform);
}

Tween DOLocalMove(Transform& transform, const Vector3& end, float duration) {
  Transform* t = &transform;
  return Linked(Tweens::To<Vector3>([t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); },
                                    end, duration),
                transform);
}

Tween DOMoveX(Transform& transform, float end, float duration) { return MoveAxis(transform, 0, end, duration, false); }
Tween DOMoveY(Transform& transform, float end, float duration) { return MoveAxis(transform, 1, end, duration, false); }
Tween DOMoveZ(Transform& transform, float end, float duration) { return MoveAxis(transform, 2, end, duration, false); }
Tween DOLocalMoveX(Transform& transform, float end, float duration) {
  return MoveAxis(transform, 0, end, duration, true);
}
Tween DOLocalMoveY(Transform& transform, float end, float duration) {
  return MoveAxis(transform, 1, end, duration, true);
}
Tween DOLocalMoveZ(Transform& transform, float end, float duration) {
  return MoveAxis(transform, 2, end, duration, true);
}

// The getter and setter deal in quaternions although the end is in Euler degrees; RotateEuler
// takes the mode and bridges the two.
Tween DORotate(Transform& transform, const Vector3& endEulerDegrees, float duration, RotateMode mode) {
  Transform* t = &transform;
  return Linked(Tweens::RotateEuler([t] { return t->rotation(); }, [t](Quaternion q) { t->setRotation(q); },
                                    endEulerDegrees, duration, mode),
                transform);
}

Tween DOLocalRotate(Transform& transform, const Vector3& endEulerDegrees, float duration, RotateMode mode) {
  Transform* t = &transform;
  return Linked(Tweens::RotateEuler([t] { return t->localRotation(); },
                                    [t](Quaternion q) { t->setLocalRotation(q); }, endEulerDegrees, duration, mode),
                transform);
}

// Takes no mode, because a quaternion end names an orientation and not a number of turns.
Tween DORotateQuaternion(Transform& transform, const Quaternion& end, float duration) {
  Transform* t = &transform;
  return Linked(Tweens::To<Quaternion>([t] { return t->rotation(); }, [t](Quaternion q) { t->setRotation(q); }, end,
                                       duration),
                transform);
}

Tween DOLocalRotateQuaternion(Transform& transform, const Quaternion& end, float duration) {
  Transform* t = &transform;
  return Linked(Tweens::To<Quaternion>([t] { return t->localRotation(); },
                                       [t](Quaternion q) { t->setLocalRotation(q); }, end, duration),
                transform);
}

Tween DOScale(Transform& transform, const Vector3& end, float duration) {
  Transform* t = &transform;
  return Linked(Tweens::To<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->setLocalScale(v); }, end,
                                    duration),
                transform);
}

// Sets all three axes to the same end, so 0.95 becomes (0.95, 0.95, 0.95) and a stretched object
// ends up uniform.
Tween DOScale(Transform& transform, float end, float duration) { return DOScale(transform, Vector3(end), duration); }

// The punch is an offset from the scale found at the start, not an end value. A second punch
// started in mid-swing would take the swung scale as its start and return to that, so complete the
// running one first.
Tween DOPunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
  Transform* t = &transform;
  return Linked(Tweens::Punch([t] { return t->localScale(); }, [t](Vector3 v) { t->setLocalScale(v); }, punch,
                              duration, vibrato, elasticity),
                transform);
}

Tween DOPunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
  Transform* t = &transform;
  return Linked(Tweens::Punch([t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); }, punch,
                              duration, vibrato, elasticity),
                transform);
}

Tween DOShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato, float randomness,
                      bool fadeOut) {
  Transform* t = &transform;
  return Linked(Tweens::Shake([t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); },
                              duration, strength, vibrato, randomness, fadeOut),
                transform);
}

// Fills z as well as x and y, unlike the camera's position shake: a strength of 1 becomes (1, 1,
// 1).
Tween DOShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
  return DOShakePosition(transform, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

Tween DOShakeRotation(Transform& transform, float duration, const Vector3& strength, int vibrato, float randomness,
                      bool fadeOut) {
  // The shake runs on an offset in degrees about the local axes. The tween reads its start
  // value once, when it starts: that is when the resting rotation is noted.
  Transform* t = &transform;
  // Shared so that the setter sees what the getter stores. The rotation read here is replaced when
  // the tween starts, so after a delay the shake rests on the rotation of that later moment.
  auto rest = std::make_shared<Quaternion>(t->localRotation());
  auto get = [t, rest] {
    *rest = t->localRotation();
    // The shake works around a zero offset, which stands for the resting rotation.
    return Vector3(0);
  };
  // Built from the resting rotation and not the current one, so offsets don't pile up: 5 degrees
  // and then -3 about one axis leaves the object at -3, not 2. An offset of zero gives the resting
  // rotation back.
  auto set = [t, rest](Vector3 offset) { t->setLocalRotation(*rest * QuaternionFromEuler(offset)); };
  return Linked(Tweens::Shake(get, set, duration, strength, vibrato, randomness, fadeOut), transform);
}

Tween DOShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
  return DOShakeRotation(transform, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

}  // namespace eng
