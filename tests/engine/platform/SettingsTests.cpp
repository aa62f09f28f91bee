/*
 * Checks the engine's static settings for quality, screen, processor count and touch input. A
 * refused value leaves the previous one in force and logs a warning, which LogRecorder captures.
 * Because the state is shared, the refusal tests first set a known value, and the processor and
 * input tests put the original back.
 */
#include "engine/platform/Input.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using testing::LogRecorder;

TEST(QualitySettingsTest, NamesTheThreeLevelsAndStartsAtHigh) {
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  QualitySettings::SetQualityLevel(1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(QualitySettings::names()[QualitySettings::GetQualityLevel()], "Medium");
}

TEST(QualitySettingsTest, LevelOutsideTheListIsRefused) {
  LogRecorder recorder;
  // Starting at 0 exposes clamping: 3 or 100 clamped into the list would end at 2.
  QualitySettings::SetQualityLevel(0);
  for (int bad : {-1, 3, 100}) {
    QualitySettings::SetQualityLevel(bad);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << bad;
  }
  // One warning for each bad level; the valid change to 0 logs none.
  EXPECT_EQ(recorder.Count(LogType::Warning), 3u);
  EXPECT_TRUE(recorder.Has(LogType::Warning, "Quality level 3 does not exist (0 to 2); keeping Low."));
}

TEST(ScreenTest, StartsPortraitWithTheSystemSleepSetting) {
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
  Screen::setSleepTimeout(SleepTimeout::NeverSleep);
  // NeverSleep is itself negative, so a timeout cannot be refused for its sign alone; -3 is
  // refused below.
  EXPECT_EQ(Screen::sleepTimeout(), -1);
}

TEST(ScreenTest, BackendReportsSizeAndSafeArea) {
  Screen::SetSize(1080, 2340, Rect(0, 90, 1080, 2160));
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 2340);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 90, 1080, 2160));

  // Without a rectangle the safe area becomes the full screen; the earlier 90-pixel inset must not
  // linger.
  Screen::SetSize(540, 960);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 960));
}

TEST(ScreenTest, BadValuesAreRefused) {
  Screen::SetSize(720, 1280);
  Screen::setSleepTimeout(SleepTimeout::SystemSetting);
  LogRecorder recorder;
  // One bad side refuses the call, so the width stays 720.
  Screen::SetSize(-1, 1280);
  EXPECT_EQ(Screen::width(), 720);
  Screen::setSleepTimeout(-3);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
  EXPECT_EQ(recorder.Count(LogType::Warning), 2u);
}

TEST(SystemInfoTest, ProcessorCountCanBeOverriddenForTests) {
  const int real = SystemInfo::processorCount();
  EXPECT_GE(real, 1);
  SystemInfo::SetProcessorCountForTests(1);
  EXPECT_EQ(SystemInfo::processorCount(), 1);
  // Zero removes the override and brings back the real count.
  SystemInfo::SetProcessorCountForTests(0);
  EXPECT_EQ(SystemInfo::processorCount(), real);
}

TEST(InputTest, TouchesSimulateTheMouseUntilSwitchedOff) {
  EXPECT_TRUE(Input::simulateMouseWithTouches());
  Input::setSimulateMouseWithTouches(false);
  EXPECT_FALSE(Input::simulateMouseWithTouches());
  Input::setSimulateMouseWithTouches(true);
}

}  // namespace
}  // namespace eng
