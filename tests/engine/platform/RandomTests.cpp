/*
 * Draws from the engine's shared random generator and checks the bounds of its integer, float and
 * sphere results. The generator is static state, so tests whose draws matter seed it through
 * InitState first and see the same sequence on each run. Integer ranges leave out their upper
 * bound, while float ranges may return both ends.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace eng {
namespace {

TEST(RandomTest, IntegerRangeStaysInsideItsBoundsAndReachesBoth) {
  Random::InitState(1234);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = Random::Range(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3);
    seen.insert(value);
  }
  // With 2000 draws over five values a gap is practically impossible; 3 is missing because the
  // upper bound is exclusive.
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomTest, EmptyIntegerRangeGivesItsMinimum) {
  for (auto [min, max] : std::vector<std::pair<int, int>>{{5, 5}, {5, 2}, {-1, -1}})
    EXPECT_EQ(Random::Range(min, max), min) << min << ".." << max;
}

TEST(RandomTest, ExtremeIntegerRangeDoesNotOverflow) {
  Random::InitState(7);
  for (int i = 0; i < 100; ++i) {
    // The span from min to max is 2^32 - 1, which does not fit in an int.
    const int value = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(value, std::numeric_limits<int>::max());
  }
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  Random::InitState(99);
  for (int i = 0; i < 2000; ++i) {
    const float value = Random::Range(0.25f, 0.75f);
    ASSERT_GE(value, 0.25f);
    ASSERT_LE(value, 0.75f);
    const float unit = Random::value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
  }
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
  // Reversed float bounds still give a value between them, unlike the integer overload, where {5,
  // 2} gives 5.
  const float reversed = Random::Range(1.0f, -1.0f);
  EXPECT_GE(reversed, -1.0f);
  EXPECT_LE(reversed, 1.0f);
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
  const auto draw = [] {
    std::vector<float> values;
    for (int i = 0; i < 20; ++i) values.push_back(Random::Range(0, 1000) + Random::value());
    return values;
  };
  Random::InitState(42);
  const auto first = draw();
  Random::InitState(42);
  EXPECT_EQ(draw(), first);
  Random::InitState(43);
  EXPECT_NE(draw(), first);
}

TEST(RandomTest, InsideUnitSphereStaysInsideAndFillsEveryOctant) {
  Random::InitState(5);
  std::set<int> octants;
  for (int i = 0; i < 1000; ++i) {
    const Vector3 point = Random::insideUnitSphere();
    ASSERT_LE(glm::length(point), 1.0f + 1e-6f);
    // One bit per positive axis: (0.2, -0.1, 0.3) gives 1 | 0 | 4 = 5.
    octants.insert((point.x > 0) | (point.y > 0) << 1 | (point.z > 0) << 2);
  }
  EXPECT_EQ(octants.size(), 8u);
}

}  // namespace
}  // namespace eng
