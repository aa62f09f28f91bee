#pragma once
// The clock the whole engine reads. The frame loop is the only writer; everything else
// (routines, tweens, game code) reads these values through the static accessors.

namespace eng {

struct TimeState {
  double time = 0;                  // game time: the sum of scaled deltas
  double unscaledTime = 0;          // the sum of unscaled deltas
  double realtimeSinceStartup = 0;  // wall clock from the backend, never scaled
  float deltaTime = 0;              // scaled delta of this frame (fixedDeltaTime inside fixed steps)
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a frame never advances game time by more
  double fixedTime = 0;
  long long frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static double time() { return state_.inFixedStep ? state_.fixedTime : state_.time; }
  static double unscaledTime() { return state_.unscaledTime; }
  static double realtimeSinceStartup() { return state_.realtimeSinceStartup; }
  static float deltaTime() { return state_.inFixedStep ? state_.fixedDeltaTime : state_.deltaTime; }
  static float unscaledDeltaTime() { return state_.unscaledDeltaTime; }
  static float timeScale() { return state_.timeScale; }
  static void setTimeScale(float s) { state_.timeScale = s < 0 ? 0 : s; }
  static float fixedDeltaTime() { return state_.fixedDeltaTime; }
  static void setFixedDeltaTime(float dt) { state_.fixedDeltaTime = dt; }
  static double fixedTime() { return state_.fixedTime; }
  static long long frameCount() { return state_.frameCount; }

  // Writable view for the frame loop and for test fixtures.
  static TimeState& State() { return state_; }
  static void Reset() { state_ = TimeState{}; }

 private:
  static inline TimeState state_{};
};

}  // namespace eng
