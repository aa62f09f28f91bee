#pragma once
// Shared by the tween tests: a clean engine per test, warnings captured instead of printed,
// and a linear float tween on a plain variable.

#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace eng::tween_test {

class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Tweens::ResetForTests();
    Tweens::SetWarningHandler([this](std::string_view message) { warnings.emplace_back(message); });
  }
  void TearDown() override { Tweens::ResetForTests(); }

  // `frames` frames of `seconds` each, the same in scaled and unscaled time.
  static void Play(float seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) Tweens::Update(seconds, seconds);
  }

  std::vector<std::string> warnings;
};

// A linear tween of `value` to `end`; linear so the expected values are plain arithmetic.
inline Tween TweenFloat(float& value, float end, float duration) {
  return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
      .SetEase(Ease::Linear);
}

}  // namespace eng::tween_test
