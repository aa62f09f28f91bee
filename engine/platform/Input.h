#pragma once
// Input settings the game changes at start-up; the touch layer reads them.

namespace eng {

class Input {
 public:
  // Whether touches also arrive as mouse events (on by default).
  static bool simulateMouseWithTouches() { return simulateMouseWithTouches_; }
  static void setSimulateMouseWithTouches(bool simulate) { simulateMouseWithTouches_ = simulate; }

 private:
  static inline bool simulateMouseWithTouches_ = true;
};

}  // namespace eng
