#pragma once
// Easing curves: they map the linear progress of a tween (0..1) to the progress of its
// value. In curves start slow, Out curves end slow, InOut curves do both and pass the
// middle (0.5, 0.5). Back and Elastic overshoot, so their result leaves 0..1 on the way.

namespace eng {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The curve at progress t; t is clamped to 0..1 first. Every curve gives exactly 0 at 0
// and exactly 1 at 1, so a finished tween lands on its end value.
float EaseEvaluate(Ease ease, float t);

}  // namespace eng
