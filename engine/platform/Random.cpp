#include "engine/platform/Random.h"

#include <chrono>
#include <algorithm>
#include <random>

namespace eng {
namespace {

std::mt19937& Engine() {
  static std::mt19937 engine(
      static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return engine;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Engine());
}

float Random::value() {
  constexpr double kMax = static_cast<double>(std::mt19937::max());
  return static_cast<float>(static_cast<double>(Engine()()) / kMax);
}

float Random::Range(float min, float maxInclusive) {
  const float low = std::min(min, maxInclusive), high = std::max(min, maxInclusive);
  // Rounding in the lerp can step just past either end; keep the promise of the bounds.
  return std::clamp(min + (maxInclusive - min) * value(), low, high);
}

Vector3 Random::insideUnitSphere() {
  // Rejection from the enclosing cube keeps the points evenly spread through the volume.
  for (;;) {
    const Vector3 candidate(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(candidate, candidate) <= 1.0f) return candidate;
  }
}

}  // namespace eng
