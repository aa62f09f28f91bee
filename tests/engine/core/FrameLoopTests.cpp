/*
 * Checks the order of phases within a frame and how game time is derived from the backend's clock.
 * Each test sets the length of a frame or moves the clock, runs frames, then reads the journal, a
 * counter in a hook, or Time.
 */
#include "CoreFixture.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"

using namespace eng;

TEST_F(CoreTest, OneFrameRunsItsPhasesInOrder) {
  GameObject::Create("a")->AddComponent<Recorder>("a");
  int hookStep = engine.AddFixedStepHook([] { Journal().push_back("physics"); });
  engine.AddPreUpdateHook([] { Journal().push_back("preUpdate"); });
  engine.AddDrawHook([] { Journal().push_back("draw"); });
  backend.setFrameSeconds(0.02);
  engine.Frame();  // Start runs; the first fixed step fits in 0.02 s
  // Drops Awake, OnEnable and Start, so that the comparison below sees one steady frame.
  Journal().clear();
  engine.Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.FixedUpdate", "physics", "preUpdate", "a.Update", "a.LateUpdate",
                                                 "draw"}));
  engine.RemoveHook(hookStep);
}

TEST_F(CoreTest, FixedStepsFollowTheAccumulatedGameTime) {
  int steps = 0;
  engine.AddFixedStepHook([&] { ++steps; });
  backend.setFrameSeconds(1.0 / 60.0);
  engine.RunFrames(60);  // one second of frames, the first has no delta
  // 59 deltas of 1/60 s make about 0.983 s, which holds 49 fixed steps of 0.02 s; rounding may
  // shift the count by one.
  EXPECT_NEAR(steps, 49, 1);
  steps = 0;
  Time::setTimeScale(0);
  engine.RunFrames(30);
  EXPECT_EQ(steps, 0) << "a frozen clock takes no fixed steps";
  Time::setTimeScale(2);
  engine.RunFrames(30);
  // 30 frames of 1/60 s at double speed are one game second, or 50 steps.
  EXPECT_NEAR(steps, 50, 1);
}

TEST_F(CoreTest, TimeScaleScalesGameTimeButNotRealTime) {
  backend.setFrameSeconds(0.1);
  engine.RunFrames(2);
  const double game0 = Time::time(), real0 = Time::realtimeSinceStartup();
  Time::setTimeScale(0.5f);
  engine.RunFrames(10);
  EXPECT_NEAR(Time::time() - game0, 0.5, 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartup() - real0, 1.0, 1e-6);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1, 1e-6);
  EXPECT_NEAR(Time::deltaTime(), 0.05, 1e-6);
}

TEST_F(CoreTest, ALongHitchIsClampedToTheMaximumDelta) {
  engine.Frame();
  backend.AdvanceClock(5.0);
  engine.Frame();
  EXPECT_LE(Time::deltaTime(), Time::State().maximumDeltaTime + 1e-6f);
}

TEST_F(CoreTest, RunUntilStopsAtItsFrameBound) {
  int frames = 0;
  engine.AddDrawHook([&] { ++frames; });
  EXPECT_FALSE(engine.RunUntil([] { return false; }, 7));
  EXPECT_EQ(frames, 7);
  // The counter goes on from 7, so the condition holds after two more frames, far below the bound.
  EXPECT_TRUE(engine.RunUntil([&] { return frames >= 9; }, 100));
  EXPECT_EQ(frames, 9);
}
