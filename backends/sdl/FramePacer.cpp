#include "backends/sdl/FramePacer.h"

namespace eng::sdl {

void FramePacer::Wait(int framesPerSecond) {
  const double period = 1.0 / (framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate);
  double now = now_();
  nextFrame_ += period;
  if (nextFrame_ > now) {
    sleep_(nextFrame_ - now);
    now = now_();
  }
  // More than a frame behind (a hitch, a debugger stop): start counting afresh.
  if (now > nextFrame_ + period) nextFrame_ = now;
}

}  // namespace eng::sdl
