#pragma once
// The game's shared random source: one Mersenne Twister, seeded from the clock at first use
// unless InitState gives it a seed (tests, replays).

#include "engine/base/Math.h"

#include <cstdint>

namespace eng {

class Random {
 public:
  static void InitState(std::uint32_t seed);

  // An integer in [min, maxExclusive); min itself when the range is empty.
  static int Range(int min, int maxExclusive);
  // A float between min and maxInclusive, both included (either order).
  static float Range(float min, float maxInclusive);
  // A float in [0, 1], both ends included.
  static float value();
  // A point inside or on the sphere of radius 1 around the origin.
  static Vector3 insideUnitSphere();
};

}  // namespace eng
