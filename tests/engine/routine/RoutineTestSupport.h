#pragma once
// Drives frames in the engine's order (time advances, Update, routine phase, LateUpdate,
// end-of-frame phase) and records when routines ran, as "label@frame.phase".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "engine/routine/Routine.h"

namespace eng::testing {

struct Trace {
  std::string phase = "update";
  std::vector<std::string> marks;

  void Mark(const std::string& label) {
    marks.push_back(label + "@" + std::to_string(Time::frameCount()) + "." + phase);
  }
};

// Sets a flag when the coroutine frame holding it is destroyed.
struct DestroyedFlag {
  bool* destroyed;
  ~DestroyedFlag() { *destroyed = true; }
};

struct FrameHooks {
  std::function<void()> update = {};
  std::function<void()> late = {};
};

// A binary fraction, so clock comparisons in tests are exact.
inline constexpr double kFrameSeconds = 0.125;

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() {
    Time::Reset();
    RoutineWorld::ResetForTests();
  }
  ~RoutineTest() override {
    RoutineWorld::ResetForTests();
    Time::Reset();
  }

  // One frame of `realDelta` seconds; game time moves by realDelta times the time scale.
  void Frame(const FrameHooks& hooks = {}, double realDelta = kFrameSeconds) {
    TimeState& time = Time::State();
    ++time.frameCount;
    time.unscaledDeltaTime = static_cast<float>(realDelta);
    time.deltaTime = static_cast<float>(realDelta * time.timeScale);
    time.unscaledTime += realDelta;
    time.realtimeSinceStartup += realDelta;
    time.time += realDelta * time.timeScale;
    RunPhase("update", hooks.update);
    RunPhase("frame", [] { RoutineWorld::TickFrame(); });
    RunPhase("late", hooks.late);
    RunPhase("end", [] { RoutineWorld::TickEndOfFrame(); });
    trace.phase = "update";
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  Trace trace;

 private:
  void RunPhase(const char* phase, const std::function<void()>& work) {
    trace.phase = phase;
    if (work) work();
  }
};

}  // namespace eng::testing
