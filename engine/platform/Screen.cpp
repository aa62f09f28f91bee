/*
 * Keeps one set of screen values for the whole program: setters write it, getters copy from it.
 * The orientation and sleep timeout are only stored here, for other code to read and apply. A
 * refused size or timeout leaves the earlier values whole.
 */
#include "engine/platform/Screen.h"

#include "engine/platform/Log.h"

namespace eng {
namespace {

struct ScreenState {
  int width = 0;
  int height = 0;
  Rect safeArea{};
  float dpi = 0;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  int sleepTimeout = SleepTimeout::SystemSetting;
};

ScreenState state;

}  // namespace

int Screen::width() { return state.width; }
int Screen::height() { return state.height; }
Rect Screen::safeArea() { return state.safeArea; }
float Screen::dpi() { return state.dpi; }

ScreenOrientation Screen::orientation() { return state.orientation; }
void Screen::setOrientation(ScreenOrientation orientation) { state.orientation = orientation; }

int Screen::sleepTimeout() { return state.sleepTimeout; }
void Screen::setSleepTimeout(int timeout) {
  // Zero and positive seconds pass, as do -1 and -2; -3 is the first value refused.
  if (timeout < SleepTimeout::SystemSetting) {
    Log::Warning("Screen sleep timeout {0} is neither a number of seconds nor NeverSleep (-1) or SystemSetting (-2).",
                 timeout);
    return;
  }
  state.sleepTimeout = timeout;
}

void Screen::SetSize(int width, int height, const Rect& safeArea) {
  if (width < 0 || height < 0) {
    Log::Warning("Screen size {0}x{1} is negative; keeping {2}x{3}.", width, height, state.width, state.height);
    return;
  }
  state.width = width;
  state.height = height;
  state.safeArea = safeArea;
}

void Screen::SetSize(int width, int height) {
  // Goes through the other overload, so a negative size is refused there too.
  SetSize(width, height, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

// NaN fails the comparison as well, so it is stored as 0.
void Screen::SetDpi(float dpi) { state.dpi = dpi > 0 ? dpi : 0; }

}  // namespace eng
