#pragma once
// Camera shakes. The camera component is the tween's target, so Tweens::Complete(&camera)
// ends a shake at once and Tweens::Kill(&camera) stops it; the tween dies with the camera.
// The camera shakes across its own view (its local x and y axes), not along its line of
// sight, and comes back exactly to where it stood when the shake began.
#include "engine/base/Math.h"
#include "engine/tween/Tweens.h"

namespace eng {

class Camera;

Tween DOShakePosition(Camera& camera, float duration, float strength = 3, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
// Degrees about the camera's own axes.
Tween DOShakeRotation(Camera& camera, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);

}  // namespace eng
