#pragma once
// Splits a simple polygon (no holes, no crossing edges; convex or not) into triangles by
// clipping ears. Fine for the few dozen points of a plate's outline.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace eng {

class PolygonTriangulator {
 public:
  // Twice the area enclosed; positive for counter-clockwise points.
  static float SignedArea2(const std::vector<Vector2>& polygon);

  // Appends triangles (indices into `polygon`) to `out`, each counter-clockwise whatever the
  // polygon's own winding. False, with `out` unchanged, when the polygon has fewer than
  // three points, no area, or edges that cross.
  static bool Triangulate(const std::vector<Vector2>& polygon, std::vector<uint32_t>& out);
};

}  // namespace eng
