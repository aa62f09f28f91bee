#pragma once

namespace eng {

// The game asks for full garbage collections while levels load; C++ frees memory as owners
// let go, so there is nothing to collect and this is a no-op kept for those call sites.
class GC {
 public:
  static void Collect() {}
};

}  // namespace eng
