#pragma once
// A sequence: a timeline of tweens, intervals and callbacks that plays as one tween. The
// tweens handed to it stop being driven on their own; the sequence plays them at their
// place on its timeline, reads each one's start value when it first reaches it, and kills
// them with itself. Build the whole timeline before the sequence first updates; a sequence
// that has started (or sits inside another) takes no more steps.
//
// A sequence uses the Linear ease unless given another, so its timeline keeps the times it
// was built with; the default ease applies to the tweens inside.

#include "engine/tween/Tween.h"

#include <functional>

namespace eng {

class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence& Append(Tween tween);
  // At the same time as the tween or callback added last.
  Sequence& Join(Tween tween);
  // At `atTime` seconds from the start; the timeline grows to hold it.
  Sequence& Insert(float atTime, Tween tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything already on the timeline `seconds` later.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);

 private:
  using Tween::Tween;
  friend class TweenManager;
};

}  // namespace eng
