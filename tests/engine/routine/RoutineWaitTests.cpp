// When each kind of wait resumes, relative to the frame and phase it was awaited in.
#include <cmath>
#include <memory>
#include <stdexcept>

#include "tests/engine/routine/RoutineTestSupport.h"

namespace eng::testing {
namespace {

template <class Awaitable>
Routine AwaitThenMark(Trace& trace, Awaitable wait) {
  trace.Mark("start");
  co_await wait;
  trace.Mark("resumed");
}

struct WaitCase {
  const char* name;
  std::function<Routine(Trace&, const bool& gate)> make;
  std::vector<std::string> expected;
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class WaitKindTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// Each routine starts in Update of frame 1; frames last 0.125 s; `gate` turns true in Update of frame 3.
TEST_P(WaitKindTest, ResumesAtTheExpectedFrameAndPhase) {
  const WaitCase& c = GetParam();
  bool gate = false;
  RoutineRunner runner;
  Frame({.update = [&] { runner.Start(c.make(trace, gate)); }});
  for (int frame = 2; frame <= 6; ++frame) Frame({.update = [&] { gate = Time::frameCount() >= 3; }});
  EXPECT_EQ(trace.marks, c.expected);
  EXPECT_EQ(runner.Count(), 0);
}

const std::vector<std::string> kFrame2 = {"start@1.update", "resumed@2.frame"};

INSTANTIATE_TEST_SUITE_P(
    Routines, WaitKindTest,
    ::testing::Values(
        WaitCase{"NextFrame", [](Trace& t, const bool&) { return AwaitThenMark(t, NextFrame{}); }, kFrame2},
        WaitCase{"EndOfFrame", [](Trace& t, const bool&) { return AwaitThenMark(t, EndOfFrame{}); },
                 {"start@1.update", "resumed@1.end"}},
        WaitCase{"Seconds", [](Trace& t, const bool&) { return AwaitThenMark(t, Seconds{0.3}); },
                 {"start@1.update", "resumed@4.frame"}},
        WaitCase{"SecondsZero", [](Trace& t, const bool&) { return AwaitThenMark(t, Seconds{0}); }, kFrame2},
        WaitCase{"SecondsNegative", [](Trace& t, const bool&) { return AwaitThenMark(t, Seconds{-3}); }, kFrame2},
        WaitCase{"RealSeconds", [](Trace& t, const bool&) { return AwaitThenMark(t, RealSeconds{0.25}); },
                 {"start@1.update", "resumed@3.frame"}},
        WaitCase{"Until", [](Trace& t, const bool& gate) { return AwaitThenMark(t, Until{[&] { return gate; }}); },
                 {"start@1.update", "resumed@3.frame"}},
        WaitCase{"UntilAlreadyTrue", [](Trace& t, const bool&) { return AwaitThenMark(t, Until{[] { return true; }}); },
                 {"start@1.update", "resumed@1.update"}},
        WaitCase{"While", [](Trace& t, const bool& gate) { return AwaitThenMark(t, While{[&] { return !gate; }}); },
                 {"start@1.update", "resumed@3.frame"}},
        WaitCase{"WhileAlreadyFalse", [](Trace& t, const bool&) { return AwaitThenMark(t, While{[] { return false; }}); },
                 {"start@1.update", "resumed@1.update"}}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

Routine MarkEveryWait(Trace& trace, bool endOfFrame) {
  for (int i = 0; i < 3; ++i) {
    trace.Mark("tick");
    if (endOfFrame) {
      co_await EndOfFrame{};
    } else {
      co_await NextFrame{};
    }
  }
}

using RepeatedWaitTest = RoutineTest;

// A routine that waits again from inside the phase that resumed it must not run twice in it.
TEST_F(RepeatedWaitTest, AWaitRenewedInsideItsPhaseResumesOnceAFrame) {
  RoutineRunner runner;
  Frame({.update = [&] { runner.Start(MarkEveryWait(trace, false)); }});
  Frames(3);
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"tick@1.update", "tick@2.frame", "tick@3.frame"}));

  trace.marks.clear();
  Frame({.update = [&] { runner.Start(MarkEveryWait(trace, true)); }});
  Frames(3);
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"tick@5.update", "tick@5.end", "tick@6.end"}));
}

Routine StartNextFrameWaiter(Trace& trace, RoutineRunner& runner) {
  co_await EndOfFrame{};
  runner.Start(AwaitThenMark(trace, NextFrame{}));
}

// Started anywhere in frame 1 (before the routine phase, after it, or inside the end of
// the frame), a NextFrame wait ends in frame 2's routine phase.
TEST_F(RepeatedWaitTest, NextFrameStartedMidFrameWaitsForTheNextFrame) {
  RoutineRunner runner;
  Frame({.update = [&] { runner.Start(AwaitThenMark(trace, NextFrame{})); },
         .late = [&] { runner.Start(AwaitThenMark(trace, NextFrame{})); }});
  runner.Start(StartNextFrameWaiter(trace, runner));  // between frames: its EndOfFrame ends in frame 2
  Frame();
  Frame();
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"start@1.update", "start@1.late", "resumed@2.frame",
                                                   "resumed@2.frame", "start@2.end", "resumed@3.frame"}));
}

// Only the time scale separates the two clocks: game time stands still at scale 0.
TEST_F(RepeatedWaitTest, SecondsFreezeAtTimeScaleZeroWhileRealSecondsGoOn) {
  RoutineRunner runner;
  Time::setTimeScale(0);
  runner.Start(AwaitThenMark(trace, Seconds{0.5}));
  runner.Start(AwaitThenMark(trace, RealSeconds{0.5}));
  trace.marks.clear();
  Frames(10);
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"resumed@4.frame"}));

  Time::setTimeScale(1);
  Frames(3);
  EXPECT_EQ(trace.marks.size(), 1u);
  Frame();
  EXPECT_EQ(trace.marks.back(), "resumed@14.frame");
}

// Scaled time: at scale 2 a one-second wait takes half a second of real time (4 frames).
TEST_F(RepeatedWaitTest, SecondsFollowTheTimeScale) {
  RoutineRunner runner;
  Time::setTimeScale(2);
  runner.Start(AwaitThenMark(trace, Seconds{1}));
  Frames(5);
  EXPECT_EQ(trace.marks.back(), "resumed@4.frame");
}

Routine WaitForBadInput(Trace& trace, int which) {
  trace.Mark("start");
  if (which == 0) co_await Seconds{std::nan("")};
  const std::function<bool()> empty;
  if (which == 1) co_await Until{empty};
  trace.Mark("not reached");
}

// Bad waits end the routine with a report naming the problem instead of hanging it.
TEST_F(RepeatedWaitTest, NanSecondsAndEmptyConditionsEndTheRoutineWithAReport) {
  RoutineRunner runner;
  for (int which : {0, 1}) {
    ::testing::internal::CaptureStderr();
    const RoutineHandle handle = runner.Start(WaitForBadInput(trace, which));
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_THAT(report, ::testing::HasSubstr(which == 0 ? "NaN" : "empty condition"));
  }
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"start@0.update", "start@0.update"}));
}

Routine CatchConditionError(Trace& trace, const int& throwAtFrame) {
  try {
    co_await Until{[&] {
      if (Time::frameCount() == throwAtFrame) throw std::runtime_error("sensor gone");
      return false;
    }};
  } catch (const std::runtime_error& error) {
    trace.Mark(std::string("caught ") + error.what());
  }
}

// A condition that throws while the frame loop checks it throws inside the routine, where
// the routine's own handler can deal with it; the frame loop itself never sees it.
TEST_F(RepeatedWaitTest, AConditionThatThrowsDuringTheTickThrowsInsideTheRoutine) {
  RoutineRunner runner;
  const int throwAtFrame = 2;
  runner.Start(CatchConditionError(trace, throwAtFrame));
  Frames(3);
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"caught sensor gone@2.frame"}));
  EXPECT_EQ(runner.Count(), 0);
}


// A condition that owns a shared pointer, in the forms that hand it over safely; the
// pointer's count tells whether the condition was released once, twice or never.
Routine WaitOnOwnedFlag(std::shared_ptr<bool> flag, int form) {
  if (form == 0) {
    const auto raised = [flag] { return *flag; };
    co_await Until{raised};
  } else if (form == 1) {
    const auto raised = [flag] { return *flag; };
    Until wait{raised};
    co_await wait;
  } else {
    const std::function<bool()> lowered = [flag] { return !*flag; };
    co_await While{lowered};
  }
}

// Under GCC 12 a condition built inside the co_await was released twice at the resume;
// temporaries that own something no longer compile, and the named forms keep the count.
TEST_F(RepeatedWaitTest, AConditionThatOwnsAPointerReleasesItExactlyOnce) {
  const auto owning = [flag = std::make_shared<bool>()] { return *flag; };
  static_assert(!detail::kTemporarySafeCondition<decltype(owning)>);
  static_assert(detail::kTemporarySafeCondition<decltype(owning)&>);
  static_assert(!detail::kTemporarySafeCondition<std::function<bool()>>);
  for (int form : {0, 1, 2}) {
    SCOPED_TRACE(form);
    auto flag = std::make_shared<bool>(false);
    RoutineRunner runner;
    runner.Start(WaitOnOwnedFlag(flag, form));
    Frames(2);
    EXPECT_EQ(runner.Count(), 1);
    EXPECT_GE(flag.use_count(), 2);  // the routine's argument and its condition
    *flag = true;
    Frames(2);
    EXPECT_EQ(runner.Count(), 0);
    EXPECT_EQ(flag.use_count(), 1);
  }
}

}  // namespace
}  // namespace eng::testing
