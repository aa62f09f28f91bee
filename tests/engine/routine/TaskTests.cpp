// Tasks: results through co_await, cancellation by token, and tasks that go away or fail.
#include <optional>
#include <stdexcept>

#include "tests/engine/routine/RoutineTestSupport.h"

namespace eng::testing {
namespace {

// With frames = 0 the loop never suspends, so the task is already complete when the call returns;
// with frames = n it finishes in the routine phase of the n-th frame after the call.
Task<int> ValueAfter(int frames, int value) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  co_return value;
}

// Awaiting a task yields an optional that is empty when the task ended without a result;
// value_or(0) would count such a part as 0. Here the parts give 40 + 2 = 42.
Task<int> SumOfTwo(int frames) {
  const std::optional<int> a = co_await ValueAfter(frames, 40);
  const std::optional<int> b = co_await ValueAfter(0, 2);
  co_return a.value_or(0) + b.value_or(0);
}

// The task is taken by value, so the routine's coroutine frame owns it and destroying the routine
// destroys the task too. AwaitHeldTask below takes a reference for the opposite case.
Routine Record(Trace& trace, Task<int> task) {
  const std::optional<int> result = co_await task;
  trace.Mark(result ? "got " + std::to_string(*result) : "got none");
}

using TaskTest = RoutineTest;

TEST_F(TaskTest, AnAwaitedTaskHandsItsResultToTheRoutine) {
  RoutineRunner runner;
  runner.Start(Record(trace, SumOfTwo(2)));
  runner.Start(Record(trace, ValueAfter(0, 7)));  // already complete: no wait at all
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"got 7@0.update"}));
  Frames(3);
  // Both NextFrame waits are over in frame 2, and SumOfTwo and Record resume in that same phase:
  // nesting tasks costs no extra frame.
  EXPECT_EQ(trace.marks.back(), "got 42@2.frame");
}

TEST_F(TaskTest, ATaskReportsCompletionAndKeepsItsResult) {
  Task<int> task = ValueAfter(1, 5);
  EXPECT_TRUE(task.IsRunning());
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_FALSE(task.Result().has_value());
  Frame();
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_FALSE(task.IsCanceled());
  EXPECT_EQ(task.Result(), 5);

  Task<int> moved = std::move(task);
  EXPECT_EQ(moved.Result(), 5);
  EXPECT_FALSE(task.IsCompleted());  // NOLINT(bugprone-use-after-move): a moved-from task is empty
}

// The token parameter may stay unnamed: the task finds it among its parameters.
Task<int> WaitForFlag(const bool& flag, CancellationToken /*token*/, bool& destroyed) {
  // The guard lives in the coroutine frame, so it also fires if the body finishes normally. The
  // tests keep `flag` false until they have checked `destroyed`, which leaves destruction at the
  // wait as the explanation.
  DestroyedFlag guard{&destroyed};
  co_await Until{[&] { return flag; }};
  co_return 1;
}

struct Loader {
  int loaded = 0;
  // The count goes up after the last wait, so a load cancelled on the way leaves it unchanged. The
  // coroutine refers to its Loader, which must outlive the task.
  Task<void> Load(CancellationToken /*token*/, int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    ++loaded;
  }
};

TEST_F(TaskTest, CancellingTheTokenEndsAWaitingTaskAsCanceled) {
  CancellationTokenSource source;
  bool flag = false;
  bool destroyed = false;
  RoutineRunner runner;
  Task<int> task = WaitForFlag(flag, source.Token(), destroyed);
  runner.Start(Record(trace, std::move(task)));
  Frame();
  source.Cancel();
  Frame();
  EXPECT_TRUE(destroyed);  // the task's frame went at its wait
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"got none@2.frame"}));
  // Raising the flag after the cancel shows that nothing still polls the condition: the number of
  // marks stays at one.
  flag = true;
  Frame();
  EXPECT_EQ(trace.marks.size(), 1u);

  // A member coroutine: the token is found after the object's own parameter.
  Loader loader;
  Task<void> load = loader.Load(source.Token(), 1);
  EXPECT_TRUE(load.IsCanceled());  // cancelled before it started: its body never ran
  Frame();
  EXPECT_EQ(loader.loaded, 0);
}

// The same token is a parameter of this task and is passed on to the inner load, so one Cancel
// reaches both levels.
Task<void> Outer(CancellationToken token, Loader& loader) {
  co_await loader.Load(token, 3);
  ++loader.loaded;
}

TEST_F(TaskTest, NestedTasksOnOneTokenFinishOrCancelTogether) {
  CancellationTokenSource source;
  Loader loader;
  Task<void> task = Outer(source.Token(), loader);
  Frames(3);
  EXPECT_TRUE(task.IsCompleted());
  // One increment comes from Load after its third wait and one from Outer, which goes on in the
  // same frame.
  EXPECT_EQ(loader.loaded, 2);

  Task<void> cancelled = Outer(source.Token(), loader);
  Frame();
  source.Cancel();
  Frames(4);
  EXPECT_TRUE(cancelled.IsCanceled());
  EXPECT_EQ(loader.loaded, 2);
}

// The reference leaves the task with the test, which can destroy or inspect it during the wait.
// The body must therefore use nothing but the awaited result once it resumes.
Routine AwaitHeldTask(Trace& trace, const Task<int>& task) {
  const std::optional<int> result = co_await task;
  trace.Mark(result ? "got value" : "got none");
}

TEST_F(TaskTest, ARoutineAwaitingATaskThatIsDestroyedResumesWithNoResult) {
  RoutineRunner runner;
  auto task = std::make_unique<Task<int>>(ValueAfter(5, 1));
  runner.Start(AwaitHeldTask(trace, *task));
  Frame();
  task.reset();
  Frame();
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"got none@2.frame"}));
}

TEST_F(TaskTest, StoppingARoutineDestroysTheTaskItAwaits) {
  RoutineRunner runner;
  bool destroyed = false;
  bool flag = false;
  const RoutineHandle handle = runner.Start(Record(trace, WaitForFlag(flag, {}, destroyed)));
  Frame();
  // Stop destroys the routine's frame, with it the Task parameter it owns, and so the task's frame
  // holding the guard.
  runner.Stop(handle);
  EXPECT_TRUE(destroyed);
  flag = true;
  Frame();
  EXPECT_TRUE(trace.marks.empty());
}

// The wait before the throw moves the exception out of the call and into a later tick, where the
// test captures stderr.
Task<int> Fail() {
  co_await NextFrame{};
  throw std::runtime_error("asset missing");
}

TEST_F(TaskTest, ATaskThatThrowsIsFaultedReportedAndGivesNoResult) {
  RoutineRunner runner;
  Task<int> failing = Fail();
  runner.Start(AwaitHeldTask(trace, failing));
  ::testing::internal::CaptureStderr();
  Frame();
  const std::string report = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(failing.IsFaulted());
  EXPECT_FALSE(failing.IsCompleted());
  EXPECT_FALSE(failing.Result().has_value());
  // The exception is not passed on to the awaiting routine: AwaitHeldTask has no handler, yet it
  // reaches its mark in the same phase.
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"got none@1.frame"}));
  EXPECT_THAT(report, ::testing::HasSubstr("A task ended with an exception: asset missing"));
}

Routine FadeFrames(Trace& trace, int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  trace.Mark("fade done");
}

Task<int> FadeThenCount(Trace& trace) {
  co_await FadeFrames(trace, 2);
  co_await EndOfFrame{};
  co_return 3;
}

TEST_F(TaskTest, ATaskCanAwaitRoutinesAndEveryWaitKind) {
  Task<int> task = FadeThenCount(trace);
  Frame();
  EXPECT_TRUE(task.IsRunning());
  Frame();
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"fade done@2.frame"}));
  // The fade ends in frame 2's routine phase and the EndOfFrame wait at the end of that same
  // frame, so two frames are enough.
  EXPECT_EQ(task.Result(), 3);
}

TEST_F(TaskTest, ResetForTestsEndsTasksAsCanceled) {
  Task<int> task = ValueAfter(3, 1);
  // The handle outlives the reset and can still be asked how its task ended; an empty Task, by
  // contrast, does not count as cancelled.
  RoutineWorld::ResetForTests();
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_FALSE(Task<int>{}.IsCanceled());
}

}  // namespace
}  // namespace eng::testing
