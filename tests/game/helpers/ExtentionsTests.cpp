// The extension operations on numbers, vectors, strings, colours and rotations, and the
// abbreviation suffix table: one table of cases per family.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/app/helpers/ColorExtentions.h"
#include "game/app/helpers/ExtentionHelpers.h"
#include "game/app/helpers/FloatExtentions.h"
#include "game/app/helpers/QuaternionExtentions.h"
#include "game/app/helpers/StringExtentions.h"
#include "game/app/helpers/Vector2Extentions.h"
#include "game/app/helpers/Vector3Extentions.h"

namespace VelkGames::Utility::Extentions {
namespace {

using eng::Vector2;
using eng::Vector3;

// Checks small helpers that turn inputs into a result without an engine running. Most tests walk a
// table of inputs with worked results and print the failing row's input or label. The numeric rows
// favour the edges: factors outside zero to one, reversed ranges and values exactly on a bound.
// The last test pins the order and length of the suffix table, since a suffix is found by its
// index.
TEST(StringExtentionsTest, GetLastTypeKeepsTheTextAfterTheLastDot) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"VelkGames.Systems.Save.SaveSystem", "SaveSystem"},
      {"SaveSystem", "SaveSystem"},
      {"", ""},
      {"Trailing.", ""},
      {".Leading", "Leading"},
  };
  for (const auto& [name, last] : cases) EXPECT_EQ(StringExtentions::GetLastType(name), last) << name;
}

TEST(FloatExtentionsTest, LerpHoldsItsFactorToZeroAndOne) {
  struct Case {
    float value;
    double start, end, expected;
  };
  // A factor of 1.5 is held to 1 and gives the end, and -1 is held to 0 and gives the start. The
  // ends may run downwards: 0.5 from 20 to 10 is 15. Near 1e15 neighbouring floats lie about 67
  // million apart, so the last row fails if an end passes through a float.
  const std::vector<Case> cases = {
      {1.5f, 10, 20, 20},  {-1.0f, 10, 20, 10}, {0.25f, 10, 20, 12.5}, {0.0f, 10, 20, 10},
      {1.0f, 10, 20, 20},  {0.5f, 20, 10, 15},
      // The ends stay doubles: a float would round this amount of coins.
      {0.5f, 1e15, 1e15 + 2, 1e15 + 1},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(FloatExtentions::Lerp(c.value, c.start, c.end), c.expected)
        << c.value << " from " << c.start << " to " << c.end;
  }
}

TEST(FloatExtentionsTest, RemapMapsOneRangeOntoAnotherWithoutClamping) {
  struct Case {
    float value, from1, to1, from2, to2, expected;
  };
  // The value's share of the first range is carried over to the second: 2 in 1..3 is halfway,
  // which is 15 in 10..20. Outside the range the share goes on growing, so 15 in 0..10 gives 150.
  // A reversed target range turns the direction around.
  const std::vector<Case> cases = {
      {5, 0, 10, 0, 100, 50}, {15, 0, 10, 0, 100, 150}, {-5, 0, 10, 0, 100, -50},
      {2, 1, 3, 10, 20, 15},  {5, 0, 10, 100, 0, 50},   {0, 0, 10, 100, 0, 100},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(FloatExtentions::Remap(c.value, c.from1, c.to1, c.from2, c.to2), c.expected) << c.value;
  }
}

TEST(Vector2ExtentionsTest, OperationsGiveTheDocumentedComponents) {
  const Vector2 v(3, -2);
  EXPECT_EQ(Vector2Extentions::GetVector3AsXY(v), Vector3(3, -2, 0));
  // The second component moves to z here and y becomes 0, whereas the XY form above keeps it in y.
  EXPECT_EQ(Vector2Extentions::GetVector3AsXZ(v), Vector3(3, 0, -2));
  EXPECT_EQ(Vector2Extentions::GetMin(v), -2);
  EXPECT_EQ(Vector2Extentions::GetMax(v), 3);
}

TEST(Vector2ExtentionsTest, IsInBetweenIncludesBothEndsInEitherOrder) {
  struct Case {
    Vector2 range;
    float value;
    bool inside;
  };
  // The range's x and y are its two ends, and neither has to be the smaller. Thus {5, 1} holds 1,
  // 3 and 5 but not 6. Equal ends leave a range of one value, which still contains that value.
  const std::vector<Case> cases = {
      {{5, 1}, 1, true},  {{5, 1}, 5, true},  {{1, 5}, 3, true},     {{5, 1}, 3, true},
      {{1, 5}, 0, false}, {{5, 1}, 6, false}, {{2, 2}, 2, true},     {{2, 2}, 2.001f, false},
      {{-3, -1}, -2, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Vector2Extentions::IsInBetween(c.range, c.value), c.inside)
        << "(" << c.range.x << ", " << c.range.y << ") " << c.value;
  }
}

TEST(Vector3ExtentionsTest, OperationsReplaceOrDropTheNamedComponent) {
  // Three different components, so a result that takes the wrong one can't match by chance.
  const Vector3 v(1, 2, 3);
  struct Case {
    const char* what;
    Vector3 result, expected;
  };
  const std::vector<Case> cases = {
      {"ZeroX", Vector3Extentions::ZeroX(v), {0, 2, 3}},    {"ZeroY", Vector3Extentions::ZeroY(v), {1, 0, 3}},
      {"ZeroZ", Vector3Extentions::ZeroZ(v), {1, 2, 0}},    {"SetX", Vector3Extentions::SetX(v, 9), {9, 2, 3}},
      {"SetY", Vector3Extentions::SetY(v, 9), {1, 9, 3}},   {"SetZ", Vector3Extentions::SetZ(v, 9), {1, 2, 9}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
  EXPECT_EQ(Vector3Extentions::GetVector2AsXY(v), Vector2(1, 2));
  EXPECT_EQ(Vector3Extentions::GetVector2AsXZ(v), Vector2(1, 3));
}

TEST(ColorExtentionsTest, SetAlphaReplacesOnlyTheAlpha) {
  EXPECT_EQ(ColorExtentions::SetAlpha(eng::Color(0.1f, 0.2f, 0.3f, 1.0f), 0.25f), eng::Color(0.1f, 0.2f, 0.3f, 0.25f));
}

eng::Quaternion AboutAxis(float degrees, const Vector3& axis) { return eng::QuaternionAngleAxis(degrees, axis); }

TEST(QuaternionExtentionsTest, ClampRotationHoldsEachAxisAngleToItsBounds) {
  // Bounds in degrees, one pair for each axis. They differ between axes, so a bound applied to the
  // wrong axis shows up in the result.
  const Vector3 min(-45, -10, -90);
  const Vector3 max(45, 10, 90);
  // A turn by d about an axis has sin(d/2) on that axis and cos(d/2) in w. Divided by w, this
  // becomes tan(d/2) with w equal to 1, the form in which the results are expected. A 90 degree
  // turn held to 45 therefore gives tan(22.5 degrees), about 0.414.
  const auto halfTan = [](float degrees) { return std::tan(0.5f * degrees * eng::Mathf::Deg2Rad); };
  struct Case {
    const char* what;
    eng::Quaternion q;
    Vector3 expected;  // x, y, z of the result; w is always 1
  };
  // The last row's quaternion has w 2 and x 2 * tan(0.25), a turn of 0.5 radians or about 29
  // degrees. That is within the x bound of 45, so only the division by w changes it.
  const std::vector<Case> cases = {
      {"identity", eng::QuaternionIdentity(), {0, 0, 0}},
      {"inside the bounds", AboutAxis(30, eng::kRight), {halfTan(30), 0, 0}},
      {"above the upper bound", AboutAxis(90, eng::kRight), {halfTan(45), 0, 0}},
      {"below the lower bound", AboutAxis(-60, eng::kUp), {0, halfTan(-10), 0}},
      {"on a bound", AboutAxis(90, eng::kForward), {0, 0, halfTan(90)}},
      // Read from the ratio to w, so the length of q does not matter.
      {"not normalized", eng::Quaternion(2, 2 * std::tan(0.25f), 0, 0), {std::tan(0.25f), 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const eng::Quaternion clamped = QuaternionExtentions::ClampRotation(c.q, min, max);
    EXPECT_FLOAT_EQ(clamped.w, 1.0f);
    EXPECT_NEAR(clamped.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(clamped.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(clamped.z, c.expected.z, 1e-5f);
  }
}

TEST(ExtentionHelpersTest, AbbreviationsRunFromKThroughEveryTwoLetterPair) {
  const std::vector<std::string>& suffixes = ExtentionHelpers::CURRENCY_ABBREVATIONS();
  // Five single letters and 26 * 26 pairs make 681.
  ASSERT_EQ(suffixes.size(), 681u);
  // A pair sits at 5 + 26 * first + second, with letters counted from 0. So "ba" is 5 + 26 + 0 =
  // 31 and "zz" is 5 + 650 + 25 = 680.
  const std::vector<std::pair<std::size_t, std::string>> cases = {
      {0, "k"}, {1, "m"}, {2, "b"}, {3, "t"}, {4, "q"}, {5, "aa"}, {6, "ab"}, {30, "az"}, {31, "ba"}, {680, "zz"},
  };
  for (const auto& [index, suffix] : cases) EXPECT_EQ(suffixes[index], suffix) << index;
  EXPECT_EQ(&ExtentionHelpers::CURRENCY_ABBREVATIONS(), &suffixes);  // built once
}

}  // namespace
}  // namespace VelkGames::Utility::Extentions
