/*
 * Answers containment, overlap and ray queries on a box and grows it to take in points or other
 * boxes. Queries mostly work on the two corners, and growing rebuilds the box from new corners.
 */
#include "engine/physics/Bounds.h"

#include <limits>

namespace eng {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
  Bounds b;
  b.center = (min + max) * 0.5f;
  // Swapped corners give the same box: 4 and 0 yield centre 2, extent 2.
  b.extents = glm::abs(max - min) * 0.5f;
  return b;
}

bool Bounds::Contains(const Vector3& point) const {
  const Vector3 lo = min(), hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  // Touching counts as overlap: centres 3 apart with extents 1 and 2 leave a gap of 0.
  const Vector3 gap = glm::abs(center - other.center) - (extents + other.extents);
  return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}

void Bounds::Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  float entry = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  const Vector3 lo = min(), hi = max();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis], d = ray.direction[axis];
    if (d == 0.0f) {
      // Parallel to this pair of faces: inside the slab or never.
      if (o < lo[axis] || o > hi[axis]) return false;
      continue;
    }
    // From -5 along +1, faces at -1 and 1 give 4 and 6. The line is inside between the latest
    // entry and the earliest exit.
    float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    entry = std::max(entry, t0);
    exit = std::min(exit, t1);
  }
  if (exit < entry || exit < 0.0f) return false;
  distance = entry;
  return true;
}

}  // namespace eng
