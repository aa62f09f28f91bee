/*
 * Checks the values that tweens write over time: plain blends, rotations, punches and shakes. A
 * test hands a getter and a setter over some local state to Tweens, then advances time with Play
 * and looks at what was written. Where the end value cannot tell a right motion from a wrong one,
 * the setter also records the path or the extremes. The tween system is shared between runs, so
 * tests that play several cases reset it before each one.
 */
#include "TweenTestSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::tween_test {
namespace {

using MotionTest = TweenFixture;

// Degrees between two orientations, the short way.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
  // For unit quaternions the conjugate is the inverse, so this is the rotation that leads from a
  // to b.
  const Quaternion step = glm::conjugate(a) * b;
  // q and -q are the same orientation; taking |w| folds them together and keeps the result within
  // 0 to 180 degrees. atan2 stays accurate for tiny angles, where an arc cosine of w near 1 would
  // not.
  return 2 * std::atan2(glm::length(Vector3(step.x, step.y, step.z)), std::fabs(step.w)) * Mathf::Rad2Deg;
}

// The signed turn about `localAxis` summed over successive orientations: how far a spin
// really went, which a comparison of the end orientations cannot tell.
float TurnAbout(const std::vector<Quaternion>& path, const Vector3& localAxis) {
  float degrees = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    // Multiplying by the inverse on the left expresses the step in the rotor's own frame, which is
    // why a local axis can be used even when the start is tilted.
    Quaternion step = glm::conjugate(path[i - 1]) * path[i];
    // Choosing the sign with w >= 0 reads the step as a turn of at most 180 degrees either way.
    // Samples must therefore lie closer together than half a turn, or the sum comes out wrong.
    if (step.w < 0) step = -step;
    degrees += 2 * std::atan2(glm::dot(Vector3(step.x, step.y, step.z), localAxis), step.w) * Mathf::Rad2Deg;
  }
  return degrees;
}

// The getter and setter capture `this`, so a Rotor must stay where it is while its tween plays.
// The path holds what the setter wrote; a test that needs the starting orientation in it has to
// add that itself.
struct Rotor {
  Quaternion rotation = QuaternionIdentity();
  std::vector<Quaternion> path;
  Tweens::Getter<Quaternion> Get() {
    return [this] { return rotation; };
  }
  Tweens::Setter<Quaternion> Set() {
    return [this](Quaternion q) {
      rotation = q;
      path.push_back(q);
    };
  }
};

TEST_F(MotionTest, EveryValueTypeBlendsToItsEnd) {
  Vector2 v2(0);
  Vector3 v3(1, 1, 1);
  Color color = Color::White();
  Quaternion q = QuaternionIdentity();
  Tweens::To<Vector2>([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(2, -4), 1).SetEase(Ease::Linear);
  Tweens::To<Vector3>([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3(3, 1, -1), 1).SetEase(Ease::Linear);
  Tweens::To<Color>([&] { return color; }, [&](Color c) { color = c; }, Color::Clear(), 1).SetEase(Ease::Linear);
  const Quaternion quarterTurn = QuaternionAngleAxis(90, kUp);
  Tweens::To<Quaternion>([&] { return q; }, [&](Quaternion r) { q = r; }, quarterTurn, 1).SetEase(Ease::Linear);
  Play(0.5f);
  // With a linear ease, half the duration gives the midpoint: the Vector3 from (1, 1, 1) to (3, 1,
  // -1) stands at (2, 1, 0). Quaternions are compared by angle, since their blend is not exact.
  EXPECT_EQ(v2, Vector2(1, -2));
  EXPECT_EQ(v3, Vector3(2, 1, 0));
  EXPECT_EQ(color, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_NEAR(AngleBetween(q, QuaternionAngleAxis(45, kUp)), 0, 0.01f);
  Play(0.5f);
  EXPECT_EQ(v2, Vector2(2, -4));
  EXPECT_EQ(color, Color::Clear());
  EXPECT_NEAR(AngleBetween(q, quarterTurn), 0, 0.01f);
}

TEST_F(MotionTest, FastRotationTakesTheShortWayToEulerAngles) {
  Rotor rotor;
  rotor.rotation = QuaternionFromEuler({0, 350, 0});
  // From 350 to 10 the short way is 20 degrees and the long way 340, so the halfway orientation
  // tells the two apart.
  Tweens::RotateEuler(rotor.Get(), rotor.Set(), {0, 10, 0}, 1).SetEase(Ease::Linear);
  Play(0.5f);
  EXPECT_NEAR(AngleBetween(rotor.rotation, QuaternionIdentity()), 0, 0.01f);  // through 0, not 180
  Play(0.5f);
  EXPECT_NEAR(AngleBetween(rotor.rotation, QuaternionFromEuler({0, 10, 0})), 0, 0.01f);

  Rotor tilt;  // the screw's lift: to (25, 0, 0) the shortest way
  Tweens::RotateEuler(tilt.Get(), tilt.Set(), {25, 0, 0}, 0.35f).SetEase(Ease::InCubic);
  // One frame longer than the whole 0.35 s tween must still land on the end and not beyond it.
  Play(0.5f);
  EXPECT_NEAR(AngleBetween(tilt.rotation, QuaternionFromEuler({25, 0, 0})), 0, 0.01f);
}

TEST_F(MotionTest, BeyondThreeSixtyAndLocalAxisAddSpinTheWholeWay) {
  struct Case {
    const char* name;
    Vector3 start, degrees;
    RotateMode mode;
    bool relative;
    float expectedTurn;  // about the local z axis
  };
  const Case cases[] = {
      {"beyond 360, absolute", {0, 0, 0}, {0, 0, 720}, RotateMode::FastBeyond360, false, 720},
      {"beyond 360, relative", {0, 0, 30}, {0, 0, 720}, RotateMode::FastBeyond360, true, 720},
      {"local axis add, tilted", {25, 0, 0}, {0, 0, 720}, RotateMode::LocalAxisAdd, false, 720},
      {"local axis add, back", {25, 0, 0}, {0, 0, -720}, RotateMode::LocalAxisAdd, false, -720},
  };
  for (const Case& c : cases) {
    Tweens::ResetForTests();
    Rotor rotor;
    rotor.rotation = QuaternionFromEuler(c.start);
    const Quaternion start = rotor.rotation;
    rotor.path.push_back(start);
    Tween spin = Tweens::RotateEuler(rotor.Get(), rotor.Set(), c.degrees, 0.35f, c.mode).SetRelative(c.relative);
    // Forty frames of 0.01 s cover the 0.35 s spin. They also keep the samples close: 720 degrees
    // over 35 frames is about 21 degrees a frame on average, well below TurnAbout's limit of 180.
    Play(0.01f, 40);
    ASSERT_FALSE(spin.IsActive()) << c.name;
    EXPECT_NEAR(TurnAbout(rotor.path, kForward), c.expectedTurn, 0.5f) << c.name;
    // This alone would also pass for a rotor that never moved; the turn summed above is what
    // proves the spin.
    EXPECT_NEAR(AngleBetween(rotor.rotation, start), 0, 0.05f) << c.name;  // whole turns end where they began
  }
}

TEST_F(MotionTest, APunchSwingsOutAndBackAndEndsExactlyOnTheStart) {
  struct Case {
    float elasticity;
    bool swingsPastStart;
  };
  // Elasticity decides whether the swing crosses the start: 1 must go more than 0.5 below it, 0
  // must stay at or above it apart from rounding.
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    Tweens::ResetForTests();
    Vector3 scale(1);
    float highest = 0, lowest = 0;
    Tween punch = Tweens::Punch([&] { return scale; },
                                [&](Vector3 v) {
                                  scale = v;
                                  // The extremes are offsets from the starting scale of 1, so a
                                  // punch of 1.25 should reach a scale of about 2.25. The x axis
                                  // stands for all three, which start equal and get equal
                                  // strength.
                                  highest = std::max(highest, v.x - 1);
                                  lowest = std::min(lowest, v.x - 1);
                                },
                                Vector3(1.25f), 1, 6, c.elasticity)
                      .SetEase(Ease::Linear);
    Play(0.01f, 120);
    EXPECT_FALSE(punch.IsActive());
    EXPECT_EQ(scale, Vector3(1)) << c.elasticity;
    EXPECT_NEAR(highest, 1.25f, 0.1f) << c.elasticity;
    if (c.swingsPastStart) {
      EXPECT_LT(lowest, -0.5f);
    } else {
      EXPECT_GE(lowest, -1e-5f);
    }
  }
}

TEST_F(MotionTest, ACompletedPunchIsBackAtRest) {
  // The coin flow's icon punch: 0.3 s, vibration 4, stopped half way.
  Vector3 scale(1);
  Tween punch = Tweens::Punch([&] { return scale; }, [&](Vector3 v) { scale = v; }, Vector3(1.25f), 0.3f, 4, 1);
  Play(0.125f);
  EXPECT_NE(scale, Vector3(1));
  // A punch ends where it began, so completing it early means jumping back to the start value,
  // exactly.
  punch.Complete();
  EXPECT_EQ(scale, Vector3(1));
}

TEST_F(MotionTest, AShakeStaysWithinItsStrengthAndReturnsToRest) {
  const Vector3 rest(2, 3, -10);
  const Vector3 strength(0.5f, 0.25f, 0);
  Vector3 position = rest;
  Vector3 reach(0);
  float earlyReach = 0, lateReach = 0;
  // Declared outside the loop because the setter reads it to know which part of the shake it is
  // in. At 0.01 s a frame, frames below 50 are the first half of the one-second shake and those
  // from 80 on its last fifth.
  int frame = 0;
  Tweens::SetRandomSeed(7);
  Tween shake = Tweens::Shake([&] { return position; },
                              [&](Vector3 v) {
                                position = v;
                                const Vector3 offset = glm::abs(v - rest);
                                reach = glm::max(reach, offset);
                                if (frame < 50) earlyReach = std::max(earlyReach, offset.x / strength.x);
                                if (frame >= 80) lateReach = std::max(lateReach, offset.x / strength.x);
                              },
                              1, strength, 20, 90, true)
                    .SetEase(Ease::Linear);
  for (frame = 0; frame < 110; ++frame) Play(0.01f);
  EXPECT_FALSE(shake.IsActive());
  EXPECT_EQ(position, rest);
  EXPECT_LE(reach.x, strength.x + 1e-5f);
  EXPECT_LE(reach.y, strength.y + 1e-5f);
  EXPECT_EQ(reach.z, 0);  // no strength, no motion
  // Without this, a shake that did not move at all would satisfy the upper bounds above.
  EXPECT_GT(reach.x + reach.y, 0.2f);
  EXPECT_LT(lateReach, 0.25f);  // the last fifth has faded to a fifth of the strength or less
  EXPECT_GT(earlyReach, lateReach);
}

TEST_F(MotionTest, AShakeRepeatsForTheSameSeed) {
  // The seed is set after the reset, so the run starts from that seed whatever the reset does.
  // Exact comparison of the samples works because both runs use the same frame steps.
  auto pattern = [](std::uint32_t seed) {
    Tweens::ResetForTests();
    Tweens::SetRandomSeed(seed);
    Vector3 position(0);
    std::vector<Vector3> samples;
    Tweens::Shake([&] { return position; },
                  [&](Vector3 v) {
                    position = v;
                    samples.push_back(v);
                  },
                  0.5f, Vector3(1), 10);
    Play(0.05f, 10);
    return samples;
  };
  EXPECT_EQ(pattern(3), pattern(3));
  EXPECT_NE(pattern(3), pattern(4));
}

}  // namespace
}  // namespace eng::tween_test
