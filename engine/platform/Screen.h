#pragma once
// What the game knows of the screen. The backend reports the size, safe area and density;
// the game asks for an orientation and a sleep policy, which the backend applies.

#include "engine/base/Rect.h"

namespace eng {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  // In pixels; 0 until the backend reports a screen.
  static int width();
  static int height();
  static Rect safeArea();
  static float dpi();  // 0 when the platform does not know it

  static ScreenOrientation orientation();
  static void setOrientation(ScreenOrientation orientation);

  // Seconds of inactivity before the screen dims, or one of the SleepTimeout values.
  // Anything below SystemSetting is refused with a warning.
  static int sleepTimeout();
  static void setSleepTimeout(int timeout);

  // Backend side. A negative size is refused with a warning; without a safe area the whole
  // screen is safe.
  static void SetSize(int width, int height, const Rect& safeArea);
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace eng
