/*
 * Maps a progress value to an eased one. EaseEvaluate settles both ends first, then picks a curve,
 * so the helpers see t strictly between 0 and 1 or a mirrored or rescaled form of it. Simple
 * families derive Out and InOut from their In curve, while bounce starts from its Out curve. Back
 * and elastic results may leave the 0 to 1 range on the way.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;              // the classic 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 2 * kPi / 3;
constexpr float kElasticInOutPeriod = 2 * kPi / 4.5f;

// Each family is written once as its In curve; Out and InOut are built from it, so the
// three can never drift apart.
float InOf(Ease family, float t) {
  switch (family) {
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::InQuad: return t * t;
    case Ease::InCubic: return t * t * t;
    case Ease::InQuart: return t * t * t * t;
    // The formula alone gives 2^-10, about 0.001, at 0, so the start is pinned to 0.
    case Ease::InExpo: return t <= 0 ? 0 : std::exp2(10 * t - 10);
    // Dips below zero first: t = 0.5 gives about -0.088.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    default: return t;
  }
}

// The In curve turned half a circle: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
float OutOf(Ease inFamily, float t) { return 1 - InOf(inFamily, 1 - t); }

float InOutOf(Ease inFamily, float t) {
  // Each half runs the In curve at double speed and half height; InOutQuad at 0.75 is 1 - 0.25 / 2
  // = 0.875.
  return t < 0.5f ? InOf(inFamily, 2 * t) / 2 : 1 - InOf(inFamily, 2 - 2 * t) / 2;
}

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  // Four parabolas of equal steepness. Each shift centres t on its arc's low point and the added
  // constant is that point's height, so neighbouring arcs meet at 1; changing one constant alone
  // breaks the joins.
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InElastic(float t) {
  // The wave is not exactly 0 at t = 0, so the ends are returned directly.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticPeriod);
}

float InOutElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  const float wave = std::sin((20 * t - 11.125f) * kElasticInOutPeriod);
  // Both branches give 0.5 at the midpoint, where the wave is -1.
  return t < 0.5f ? -std::exp2(20 * t - 10) * wave / 2 : std::exp2(-20 * t + 10) * wave / 2 + 1;
}

// The back curve's InOut uses a larger overshoot than its In and Out, as is customary.
float InOutBack(float t) {
  const float s = kBackInOut;
  if (t < 0.5f) {
    const float u = 2 * t;
    return u * u * ((s + 1) * u - s) / 2;
  }
  const float u = 2 * t - 2;
  return (u * u * ((s + 1) * u + s) + 2) / 2;
}

}  // namespace

float EaseEvaluate(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: case Ease::InQuad: case Ease::InCubic: case Ease::InQuart:
    case Ease::InExpo: case Ease::InBack:
      return InOf(ease, t);
    case Ease::OutSine: return OutOf(Ease::InSine, t);
    case Ease::OutQuad: return OutOf(Ease::InQuad, t);
    case Ease::OutCubic: return OutOf(Ease::InCubic, t);
    case Ease::OutQuart: return OutOf(Ease::InQuart, t);
    case Ease::OutExpo: return OutOf(Ease::InExpo, t);
    case Ease::OutBack: return OutOf(Ease::InBack, t);
    case Ease::InOutSine: return InOutOf(Ease::InSine, t);
    case Ease::InOutQuad: return InOutOf(Ease::InQuad, t);
    case Ease::InOutCubic: return InOutOf(Ease::InCubic, t);
    case Ease::InOutQuart: return InOutOf(Ease::InQuart, t);
    case Ease::InOutExpo: return InOutOf(Ease::InExpo, t);
    case Ease::InOutBack: return InOutBack(t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return 1 - InElastic(1 - t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // The first half mirrors the bounce and the second plays it forward, each at half height; t =
    // 0.25 gives (1 - 0.765625) / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // A value matching no case runs linearly.
  return t;
}

}  // namespace eng
