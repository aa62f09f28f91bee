#pragma once
// How every shortcut ties its tween to what it animates: the animated thing is the
// tween's target (so Tweens::Kill, Complete and IsTweening find it by that pointer, and the
// caller stays free to give it an id of its own), and the tween dies quietly, before its
// next write, once the object is destroyed.
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng {

template <class Owner>
Tween LinkedTween(Tween tween, const void* target, Owner* owner) {
  Ref<Owner> alive(owner);
  tween.SetTarget(target).SetLink([alive] { return static_cast<bool>(alive); });
  return tween;
}

}  // namespace eng
