#pragma once
// Tween shortcuts for a transform. Each returns the running tween for further settings
// (ease, delay, callbacks). The transform is the tween's target, and the tween dies with
// the transform's object.
//
//   DOScale(button->transform(), 0.95f, 0.1f);
//   Tweens::Kill(&button->transform());   // stops it
//
// Moves, rotations and scales run from the value at the tween's start to the end value.
// Punches swing out and come back to the start; shakes jitter around the start and end
// on it. Positions in "local" shortcuts, punches and shakes are the local position.
#include "engine/base/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/Tweens.h"

namespace eng {

Tween DOMove(Transform& transform, const Vector3& end, float duration);
Tween DOMoveX(Transform& transform, float end, float duration);
Tween DOMoveY(Transform& transform, float end, float duration);
Tween DOMoveZ(Transform& transform, float end, float duration);
Tween DOLocalMove(Transform& transform, const Vector3& end, float duration);
Tween DOLocalMoveX(Transform& transform, float end, float duration);
Tween DOLocalMoveY(Transform& transform, float end, float duration);
Tween DOLocalMoveZ(Transform& transform, float end, float duration);

// To Euler angles in degrees; see RotateMode for how the turn is taken.
Tween DORotate(Transform& transform, const Vector3& endEulerDegrees, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, const Vector3& endEulerDegrees, float duration,
                    RotateMode mode = RotateMode::Fast);
// The shortest way to the orientation.
Tween DORotateQuaternion(Transform& transform, const Quaternion& end, float duration);
Tween DOLocalRotateQuaternion(Transform& transform, const Quaternion& end, float duration);

// Local scale.
Tween DOScale(Transform& transform, const Vector3& end, float duration);
Tween DOScale(Transform& transform, float end, float duration);

Tween DOPunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                   float elasticity = 1);
Tween DOPunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                      float elasticity = 1);
// `strength` is the largest offset on each axis (a float shakes all three alike).
Tween DOShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
// `strength` in degrees about each local axis.
Tween DOShakeRotation(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, float strength = 90, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

}  // namespace eng
