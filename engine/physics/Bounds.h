#pragma once
// An axis-aligned box in world space, given by its centre and half its size.
#include "engine/base/Math.h"

namespace eng {

struct Bounds {
  Vector3 center{0};
  Vector3 extents{0};

  Bounds() = default;
  Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(glm::abs(size) * 0.5f) {}
  static Bounds FromMinMax(const Vector3& min, const Vector3& max);

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }

  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);

  // Meets the line through the ray with the box. True when they meet and the box is not
  // wholly behind the origin; distance is the ray parameter of the entry point, negative
  // when the origin lies inside (its size is then how far the entry face lies behind).
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const {
    float ignored = 0;
    return IntersectRay(ray, ignored);
  }

  bool operator==(const Bounds&) const = default;
};

}  // namespace eng
