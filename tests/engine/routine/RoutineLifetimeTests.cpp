// Nesting, stopping, runners dying under their own routines, the scheduler, and exceptions.
#include <memory>
#include <stdexcept>

#include "tests/engine/routine/RoutineTestSupport.h"

namespace eng::testing {
namespace {

// The flag object is a local in the coroutine frame, so destroyed turns true when the frame goes,
// whether the routine ran to its end or was stopped while waiting. The references must outlive the
// routine.
Routine Child(Trace& trace, int frames, bool& destroyed) {
  DestroyedFlag flag{&destroyed};
  trace.Mark("child start");
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  trace.Mark("child end");
}

// Waits for the child as a nested routine, then for one frame of its own, so the marks separate
// the child's end from the parent's.
Routine Parent(Trace& trace, int childFrames, bool& childDestroyed) {
  trace.Mark("parent start");
  co_await Child(trace, childFrames, childDestroyed);
  trace.Mark("parent resumed");
  co_await NextFrame{};
  trace.Mark("parent end");
}

using NestedRoutineTest = RoutineTest;

TEST_F(NestedRoutineTest, TheChildRunsAtOnceAndTheParentResumesWhenItEnds) {
  RoutineRunner runner;
  bool childDestroyed = false;
  // Start runs the routine up to its first wait before it returns, so both start marks fall in
  // frame 0.
  runner.Start(Parent(trace, 2, childDestroyed));
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"parent start@0.update", "child start@0.update"}));
  Frames(3);
  // The child waits for two frames and ends in frame 2. The parent resumes in that same frame, not
  // one later, and its own wait takes it to frame 3.
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"parent start@0.update", "child start@0.update",
                                                   "child end@2.frame", "parent resumed@2.frame",
                                                   "parent end@3.frame"}));
  EXPECT_TRUE(childDestroyed);
  EXPECT_EQ(runner.Count(), 0);
}

TEST_F(NestedRoutineTest, AChildThatNeverWaitsLetsTheParentGoOnWithoutWaiting) {
  RoutineRunner runner;
  bool childDestroyed = false;
  // With no waits in the child the whole chain runs inside Start, up to the parent's own
  // NextFrame.
  runner.Start(Parent(trace, 0, childDestroyed));
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"parent start@0.update", "child start@0.update",
                                                   "child end@0.update", "parent resumed@0.update"}));
  EXPECT_TRUE(childDestroyed);
}

TEST_F(NestedRoutineTest, StoppingTheParentDestroysTheWaitingChild) {
  RoutineRunner runner;
  bool childDestroyed = false;
  const RoutineHandle parent = runner.Start(Parent(trace, 5, childDestroyed));
  Frame();
  // The child is still waiting, with one of its five frames done. Stopping the parent has to take
  // the nested frame along with it.
  runner.Stop(parent);
  EXPECT_TRUE(childDestroyed);
  EXPECT_FALSE(parent.IsRunning());
  // More frames than the child had left, so a routine that survived would have added a mark.
  Frames(6);
  EXPECT_EQ(trace.marks.size(), 2u);  // only the two starts
}

// Counts once inside Start and once per frame after that. It has no end of its own, so it runs
// until it is stopped or its runner goes.
Routine Counter(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame{};
  }
}

Routine Finite(int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
}

// Takes the pointer by value, so the coroutine frame shares ownership and a weak_ptr can show when
// that frame is freed.
Routine HoldUntilNextFrame(std::shared_ptr<int> held) {
  co_await NextFrame{};
  ++*held;
}

using StopRoutineTest = RoutineTest;

TEST_F(StopRoutineTest, StopEndsOneRoutineAndStopAllEndsTheRest) {
  RoutineRunner runner;
  int a = 0, b = 0, c = 0;
  const RoutineHandle first = runner.Start(Counter(a));
  const RoutineHandle second = runner.Start(Counter(b));
  runner.Start(Counter(c));
  EXPECT_EQ(runner.Count(), 3);

  runner.Stop(second);
  EXPECT_FALSE(second.IsRunning());
  EXPECT_TRUE(first.IsRunning());
  EXPECT_EQ(runner.Count(), 2);
  Frames(2);
  // a and c count once at Start and once in each of two frames, 3 in total. b was stopped before
  // the first frame and stays at 1.
  EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{3, 1, 3}));

  runner.StopAll();
  EXPECT_FALSE(first.IsRunning());
  EXPECT_EQ(runner.Count(), 0);
  Frames(2);
  EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{3, 1, 3}));
}

TEST_F(StopRoutineTest, ARunnerIgnoresHandlesOfOtherRunnersRoutines) {
  RoutineRunner mine, theirs;
  int ticks = 0;
  const RoutineHandle handle = theirs.Start(Counter(ticks));
  // Neither another runner nor the global scheduler may stop a routine it did not start, even with
  // a valid handle.
  mine.Stop(handle);
  RoutineScheduler::Stop(handle);
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_EQ(theirs.Count(), 1);
}

// A finished routine's slot is reused; the old handle must not read as the new routine.
TEST_F(StopRoutineTest, AHandleStaysStaleAfterItsSlotIsReused) {
  RoutineRunner runner;
  int ticks = 0;
  // Ends in the first frame and frees its slot, which the next Start can then take.
  const RoutineHandle finished = runner.Start(Finite(1));
  Frame();
  EXPECT_FALSE(finished.IsRunning());
  const RoutineHandle next = runner.Start(Counter(ticks));
  EXPECT_FALSE(finished.IsRunning());
  EXPECT_TRUE(next.IsRunning());
  // A stale handle must do nothing here; matching by slot alone would stop the new routine.
  runner.Stop(finished);
  EXPECT_TRUE(next.IsRunning());
  EXPECT_FALSE(RoutineHandle{}.IsRunning());
}

TEST_F(StopRoutineTest, DestroyingAnUnstartedRoutineFreesItAndStartingAnEmptyOneIsReported) {
  auto held = std::make_shared<int>(0);
  // The pointer is moved into the routine below, which leaves the routine as the sole owner for
  // this to watch.
  const std::weak_ptr<int> watch = held;
  { Routine unstarted = HoldUntilNextFrame(std::move(held)); }
  EXPECT_TRUE(watch.expired());  // the frame, with the parameter it kept, is gone

  RoutineRunner runner;
  Routine routine = Finite(1);
  // Moving hands over the coroutine and leaves routine empty, which is the state the next Start
  // has to report.
  Routine moved = std::move(routine);
  ::testing::internal::CaptureStderr();
  // An empty routine gives a handle that is not running and a message on stderr, and adds nothing
  // to the runner.
  EXPECT_FALSE(runner.Start(std::move(routine)).IsRunning());
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("empty Routine"));
  EXPECT_EQ(runner.Count(), 0);
}

// What a component does when its routine destroys it: the runner goes mid-tick.
Routine DestroyRunnerThenGoOn(Trace& trace, std::unique_ptr<RoutineRunner>& runner) {
  // Waiting first makes the reset happen inside the runner's tick instead of inside Start.
  co_await NextFrame{};
  runner.reset();
  trace.Mark("after reset");  // the routine's code goes on to its next wait, as in any engine
  co_await NextFrame{};
  trace.Mark("never");
}

// Takes the handle by reference because it does not exist yet when the routine is created: Start
// returns it after the first wait is reached, and the caller then stores it in self.
Routine StopItself(Trace& trace, RoutineRunner& runner, const RoutineHandle& self) {
  co_await NextFrame{};
  runner.Stop(self);
  trace.Mark("stopped itself");
  co_await NextFrame{};
  trace.Mark("never");
}

Routine DestroyOtherRunner(std::unique_ptr<RoutineRunner>& other) {
  co_await NextFrame{};
  other.reset();
}

using RunnerDestroyedTest = RoutineTest;

TEST_F(RunnerDestroyedTest, DestroyingTheRunnerFromItsOwnRoutineEndsAllItsRoutinesSafely) {
  auto runner = std::make_unique<RoutineRunner>();
  bool siblingDestroyed = false;
  runner->Start(DestroyRunnerThenGoOn(trace, runner));
  runner->Start(Child(trace, 10, siblingDestroyed));  // queued after the one that destroys the runner
  // The first frame destroys the runner. The others would resume a surviving routine and add
  // "never" or the child's later marks.
  Frames(3);
  EXPECT_EQ(runner, nullptr);
  EXPECT_TRUE(siblingDestroyed);
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"child start@0.update", "after reset@1.frame"}));
}

TEST_F(RunnerDestroyedTest, ARoutineStoppingItselfEndsAtItsNextWait) {
  RoutineRunner runner;
  RoutineHandle self;
  // The initial wait in StopItself matters here: self is still an empty handle until Start has
  // returned.
  self = runner.Start(StopItself(trace, runner, self));
  Frames(3);
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"stopped itself@1.frame"}));
  EXPECT_EQ(runner.Count(), 0);
}

// One routine destroys another runner in the same tick, both before that runner's routine
// had its turn and from inside a condition it is checking.
TEST_F(RunnerDestroyedTest, ARoutineOfAnotherRunnerCanDestroyARunnerInTheSameTick) {
  RoutineRunner killer;
  auto victim = std::make_unique<RoutineRunner>();
  int ticks = 0;
  // Started before the victim's routine, so it is resumed first and the victim goes before its own
  // turn in that tick.
  killer.Start(DestroyOtherRunner(victim));
  victim->Start(Counter(ticks));
  Frames(2);
  EXPECT_EQ(victim, nullptr);
  // The one count comes from Start; the routine was not resumed afterwards.
  EXPECT_EQ(ticks, 1);

  auto watched = std::make_unique<RoutineRunner>();
  bool conditionRan = false;
  // The lambda captures nothing and takes its data as parameters. Those are kept in the coroutine
  // frame, while captures would live in the temporary lambda, which is gone once this statement
  // ends.
  watched->Start([](std::unique_ptr<RoutineRunner>& self, bool& ran) -> Routine {
    // Until checks its condition once as soon as it is awaited, still inside Start. Comparing with
    // the starting frame puts the reset off to the next tick.
    const long long startFrame = Time::frameCount();
    co_await Until{[&] {
      if (Time::frameCount() > startFrame) self.reset();  // its own runner goes while the tick checks it
      ran = true;  // the condition's captures must still be there
      return false;
    }};
  }(watched, conditionRan));
  EXPECT_TRUE(conditionRan);  // checked once when awaited
  // Cleared so that the next check proves a second run, the one that destroys the runner.
  conditionRan = false;
  Frame();
  EXPECT_TRUE(conditionRan);
  EXPECT_EQ(watched, nullptr);
}

Routine SchedulerRoutine(Trace& trace, const char* name, int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  trace.Mark(name);
}

Routine StopTheScheduler() {
  co_await NextFrame{};
  RoutineScheduler::StopAll();
}

using SchedulerTest = RoutineTest;

TEST_F(SchedulerTest, RunsRoutinesThatOutliveAnyRunner) {
  {
    // This runner goes at the closing brace, while the routine belongs to the scheduler and keeps
    // running.
    RoutineRunner component;
    RoutineScheduler::Run(SchedulerRoutine(trace, "coin landed", 2));
  }
  EXPECT_EQ(RoutineScheduler::Count(), 1);
  Frames(2);
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"coin landed@2.frame"}));
  EXPECT_EQ(RoutineScheduler::Count(), 0);
}

// The ready state stops every scheduler routine, its own delayed start included, from a routine.
TEST_F(SchedulerTest, StopAllFromInsideASchedulerRoutineStopsEveryOne) {
  RoutineScheduler::Run(SchedulerRoutine(trace, "a", 3));
  RoutineScheduler::Run(StopTheScheduler());
  RoutineScheduler::Run(SchedulerRoutine(trace, "b", 3));
  // c is stopped by handle before the first frame, which leaves a, the stopper and b: a count of
  // 3.
  const RoutineHandle one = RoutineScheduler::Run(SchedulerRoutine(trace, "c", 3));
  RoutineScheduler::Stop(one);
  EXPECT_EQ(RoutineScheduler::Count(), 3);
  // The stopper acts in frame 1. a and b would have left their marks in frame 3, so four frames
  // are enough to show that they are gone.
  Frames(4);
  EXPECT_TRUE(trace.marks.empty());
  EXPECT_EQ(RoutineScheduler::Count(), 0);
}

// With 0 frames the exception is thrown inside Start, with 1 it is thrown during a tick; the test
// covers both paths.
Routine Throw(Trace& trace, int afterFrames) {
  trace.Mark("thrower start");
  for (int i = 0; i < afterFrames; ++i) co_await NextFrame{};
  throw std::runtime_error("board missing");
}

// The child's exception does not come out of co_await. The child ends, the exception is reported,
// and the parent goes on as after a normal end.
Routine AwaitThrowingChild(Trace& trace) {
  co_await Throw(trace, 1);
  trace.Mark("parent goes on");
}

using RoutineExceptionTest = RoutineTest;

TEST_F(RoutineExceptionTest, AnExceptionEndsOnlyTheRoutineThatThrewAndIsReported) {
  RoutineRunner runner;
  int ticks = 0;
  runner.Start(Counter(ticks));
  ::testing::internal::CaptureStderr();
  // Start must return normally although the routine throws at once; the handle simply reads as not
  // running.
  const RoutineHandle thrower = runner.Start(Throw(trace, 0));
  runner.Start(Throw(trace, 1));
  runner.Start(AwaitThrowingChild(trace));
  Frames(2);
  const std::string report = ::testing::internal::GetCapturedStderr();

  EXPECT_FALSE(thrower.IsRunning());
  // One count at Start and one in each of two frames: the exceptions did not disturb the
  // neighbouring routine.
  EXPECT_EQ(ticks, 3);
  // Counter alone is left; both throwers and the parent that went on have ended.
  EXPECT_EQ(runner.Count(), 1);
  EXPECT_EQ(trace.marks.back(), "parent goes on@1.frame");
  EXPECT_THAT(report, ::testing::HasSubstr("A routine ended with an exception: board missing"));
}

}  // namespace
}  // namespace eng::testing
