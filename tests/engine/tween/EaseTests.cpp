/*
 * Checks EaseEvaluate against a table of expected values, one row per curve with five samples from
 * t = 0 to t = 1. Two tests walk the same table: the first compares the samples within a small
 * tolerance, the second demands exact results at both ends and for progress outside the range. A
 * curve added to the table is covered by both tests without further code.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>

namespace eng {
namespace {

// The order of `at` must match kPoints in the first test, since the two are paired by index. The
// name serves to identify the curve in failure messages.
struct EaseCase {
  Ease ease;
  const char* name;
  std::array<float, 5> at;  // values at t = 0, 0.25, 0.5, 0.75, 1
};

// The published closed forms of each curve, evaluated independently. The quarter points
// tell In, Out and InOut apart, so a curve wired to its sibling's formula cannot pass.
constexpr EaseCase kEaseCases[] = {
    {Ease::Linear, "Linear", {0.000000f, 0.250000f, 0.500000f, 0.750000f, 1.000000f}},
    {Ease::InSine, "InSine", {0.000000f, 0.076120f, 0.292893f, 0.617317f, 1.000000f}},
    {Ease::OutSine, "OutSine", {0.000000f, 0.382683f, 0.707107f, 0.923880f, 1.000000f}},
    {Ease::InOutSine, "InOutSine", {0.000000f, 0.146447f, 0.500000f, 0.853553f, 1.000000f}},
    {Ease::InQuad, "InQuad", {0.000000f, 0.062500f, 0.250000f, 0.562500f, 1.000000f}},
    {Ease::OutQuad, "OutQuad", {0.000000f, 0.437500f, 0.750000f, 0.937500f, 1.000000f}},
    {Ease::InOutQuad, "InOutQuad", {0.000000f, 0.125000f, 0.500000f, 0.875000f, 1.000000f}},
    {Ease::InCubic, "InCubic", {0.000000f, 0.015625f, 0.125000f, 0.421875f, 1.000000f}},
    {Ease::OutCubic, "OutCubic", {0.000000f, 0.578125f, 0.875000f, 0.984375f, 1.000000f}},
    {Ease::InOutCubic, "InOutCubic", {0.000000f, 0.062500f, 0.500000f, 0.937500f, 1.000000f}},
    {Ease::InQuart, "InQuart", {0.000000f, 0.003906f, 0.062500f, 0.316406f, 1.000000f}},
    {Ease::OutQuart, "OutQuart", {0.000000f, 0.683594f, 0.937500f, 0.996094f, 1.000000f}},
    {Ease::InOutQuart, "InOutQuart", {0.000000f, 0.031250f, 0.500000f, 0.968750f, 1.000000f}},
    {Ease::InExpo, "InExpo", {0.000000f, 0.005524f, 0.031250f, 0.176777f, 1.000000f}},
    {Ease::OutExpo, "OutExpo", {0.000000f, 0.823223f, 0.968750f, 0.994476f, 1.000000f}},
    {Ease::InOutExpo, "InOutExpo", {0.000000f, 0.015625f, 0.500000f, 0.984375f, 1.000000f}},
    {Ease::InBack, "InBack", {0.000000f, -0.064137f, -0.087698f, 0.182590f, 1.000000f}},
    {Ease::OutBack, "OutBack", {0.000000f, 0.817410f, 1.087697f, 1.064137f, 1.000000f}},
    {Ease::InOutBack, "InOutBack", {0.000000f, -0.099682f, 0.500000f, 1.099682f, 1.000000f}},
    {Ease::InElastic, "InElastic", {0.000000f, -0.005524f, -0.015625f, 0.088388f, 1.000000f}},
    {Ease::OutElastic, "OutElastic", {0.000000f, 0.911612f, 1.015625f, 1.005524f, 1.000000f}},
    {Ease::InOutElastic, "InOutElastic", {0.000000f, 0.011969f, 0.500000f, 0.988031f, 1.000000f}},
    {Ease::InBounce, "InBounce", {0.000000f, 0.027344f, 0.234375f, 0.527344f, 1.000000f}},
    {Ease::OutBounce, "OutBounce", {0.000000f, 0.472656f, 0.765625f, 0.972656f, 1.000000f}},
    {Ease::InOutBounce, "InOutBounce", {0.000000f, 0.117188f, 0.500000f, 0.882812f, 1.000000f}},
};

TEST(EaseTest, EveryCurveMatchesItsClosedFormAtKnownPoints) {
  constexpr float kPoints[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  for (const EaseCase& c : kEaseCases) {
    for (size_t i = 0; i < 5; ++i) {
      // The table is rounded to six decimals, an error of up to 5e-7, and the tolerance leaves the
      // rest for float arithmetic. For example, OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, while
      // InQuad gives 0.0625.
      EXPECT_NEAR(EaseEvaluate(c.ease, kPoints[i]), c.at[i], 2e-6f) << c.name << " at t=" << kPoints[i];
    }
  }
}

TEST(EaseTest, EndsAreExactAndProgressOutsideTheRangeIsClamped) {
  for (const EaseCase& c : kEaseCases) {
    // Exact equality matters because some formulas merely come close at the ends: 2^(10t - 10) for
    // InExpo gives about 0.00098 at t = 0, which would leave a tween slightly off its start.
    EXPECT_EQ(EaseEvaluate(c.ease, 0.0f), 0.0f) << c.name;
    EXPECT_EQ(EaseEvaluate(c.ease, 1.0f), 1.0f) << c.name;
    // It is the progress that is clamped, not the result: inside the range OutBack may still
    // exceed 1, as its 1.087697 at t = 0.5 shows.
    EXPECT_EQ(EaseEvaluate(c.ease, -3.0f), 0.0f) << c.name;
    EXPECT_EQ(EaseEvaluate(c.ease, 7.0f), 1.0f) << c.name;
  }
}

}  // namespace
}  // namespace eng
