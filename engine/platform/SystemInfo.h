#pragma once
// Facts about the device the game runs on.

namespace eng {

class SystemInfo {
 public:
  // The number of hardware threads, at least 1.
  static int processorCount();
  // Pretend to run on a device with this many processors; 0 or less returns to the real count.
  static void SetProcessorCountForTests(int count);
};

}  // namespace eng
