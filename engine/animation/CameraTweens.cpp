/*
 * Shakes a camera by tweening an offset from zero rather than the pose itself. The getter notes
 * the pose when the tween starts, and each write builds a new pose from that note plus the current
 * offset. The two public shortcuts supply only the strength and the function that applies the
 * offset.
 */
#include "engine/animation/CameraTweens.h"

#include <memory>

#include "engine/animation/LinkedTween.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace eng {

namespace {
struct Rest {
  Vector3 position{0};
  Quaternion rotation = QuaternionIdentity();
};

// Shakes an offset from the camera's resting pose. The tween reads its start value once,
// when it starts, and that is when the resting pose is noted.
template <class Apply>
Tween ShakeFromRest(Camera& camera, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut, Apply apply) {
  Transform* t = &camera.gameObject()->transform();
  // Shared because the getter fills it and the setter reads it, each through its own captured
  // pointer.
  auto rest = std::make_shared<Rest>();
  auto get = [t, rest] {
    *rest = {t->localPosition(), t->localRotation()};
    return Vector3(0);
  };
  auto set = [t, rest, apply](Vector3 offset) { apply(*t, *rest, offset); };
  return LinkedTween(Tweens::Shake(get, set, duration, strength, vibrato, randomness, fadeOut), &camera, &camera);
}
}  // namespace

Tween DOShakePosition(Camera& camera, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeFromRest(camera, duration, Vector3(strength, strength, 0), vibrato, randomness, fadeOut,
                       [](Transform& t, const Rest& rest, const Vector3& offset) {
                         // The offset has no z, so turning it by the resting rotation keeps it in
                         // the camera's view plane.
                         t.setLocalPosition(rest.position + rest.rotation * offset);
                       });
}

Tween DOShakeRotation(Camera& camera, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeFromRest(camera, duration, Vector3(strength), vibrato, randomness, fadeOut,
                       [](Transform& t, const Rest& rest, const Vector3& offset) {
                         // Multiplying on the right turns about the camera's own axes.
                         t.setLocalRotation(rest.rotation * QuaternionFromEuler(offset));
                       });
}

}  // namespace eng
