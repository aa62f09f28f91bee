#pragma once
// Splits a simple polygon (no holes, no crossing edges; convex or not) into triangles: a
// sweep for convex ones, else by clipping ears, smallest first. Meant for the few dozen points of a plate's outline (the
// work grows with the cube of the point count).
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace eng {

class PolygonTriangulator {
 public:
  // Triangles over a counter-clockwise convex polygon, swept along its longer extent: each
  // spans the shape crosswise where the sweep is, so their boxes add up to little more than
  // the shape's own (a fan from one corner makes slivers across the whole shape instead).
  static void TriangulateConvex(const std::vector<Vector2>& ccw, std::vector<uint32_t>& out);
  static bool IsConvex(const std::vector<Vector2>& polygon);

  // Twice the area enclosed; positive for counter-clockwise points.
  static float SignedArea2(const std::vector<Vector2>& polygon);

  // Appends triangles (indices into `polygon`) to `out`, each counter-clockwise whatever the
  // polygon's own winding. False, with `out` unchanged, when the polygon has fewer than
  // three points, no area, or edges that cross.
  static bool Triangulate(const std::vector<Vector2>& polygon, std::vector<uint32_t>& out);
};

}  // namespace eng
