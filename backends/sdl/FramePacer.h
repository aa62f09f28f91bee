#pragma once
// Holds each frame to the application's target frame rate by sleeping off the time the
// frame did not use. A frame that ran late does not make the next ones hurry.
#include <functional>

namespace eng::sdl {

class FramePacer {
 public:
  static constexpr int kDefaultFrameRate = 60;  // when the game leaves the choice to the platform

  // `now` gives seconds; `sleep` waits about that many seconds.
  // The first frame begins now.
  FramePacer(std::function<double()> now, std::function<void(double)> sleep)
      : now_(std::move(now)), sleep_(std::move(sleep)), nextFrame_(now_()) {}

  // Waits until the frame that began at the last Wait has lasted 1 / framesPerSecond.
  // A rate of 0 or less means the platform default.
  void Wait(int framesPerSecond);

 private:
  std::function<double()> now_;
  std::function<void(double)> sleep_;
  double nextFrame_;
};

}  // namespace eng::sdl
