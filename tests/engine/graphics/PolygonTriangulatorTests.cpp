/*
 * Checks PolygonTriangulator by geometry rather than by exact index lists, so another valid cut of
 * the same shape also passes. Simple polygons must be covered by counter-clockwise triangles whose
 * areas add up to the whole, and other outlines must be refused with the output untouched. A last
 * test bounds the total size of the triangles' boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/graphics/PolygonTriangulator.h"

using namespace eng;

namespace {
// Gives twice the signed area of the triangle o, a, b: positive when it turns counter-clockwise,
// zero when the points lie on a line.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

struct Shape {
  const char* name;
  std::vector<Vector2> points;
};
}  // namespace

TEST(PolygonTriangulator, CoversSimplePolygonsWithCounterClockwiseTriangles) {
  const Shape shapes[] = {
      {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      {"square, clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}},
      {"L plate", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
      {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
      {"square with a point in the middle of an edge", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}},
  };
  for (const Shape& s : shapes) {
    std::vector<uint32_t> tris;
    ASSERT_TRUE(PolygonTriangulator::Triangulate(s.points, tris)) << s.name;
    ASSERT_EQ(tris.size() % 3, 0u);
    float area = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
      const float a = Cross(s.points[tris[t]], s.points[tris[t + 1]], s.points[tris[t + 2]]);
      // Zero fails too, so the point in the middle of an edge must not yield a flat triangle.
      EXPECT_GT(a, 0) << s.name << ": triangle " << t / 3 << " winds clockwise";
      area += a;
    }
    // Both sides are doubled areas: the 2 by 2 square gives 8 either way. With no triangle
    // negative, a matching sum leaves no room for a gap without an overlap.
    EXPECT_NEAR(area, std::fabs(PolygonTriangulator::SignedArea2(s.points)), 1e-4f) << s.name;
  }
}

TEST(PolygonTriangulator, RefusesWhatIsNotASimplePolygon) {
  const Shape shapes[] = {
      {"two points", {{0, 0}, {1, 0}}},
      {"points on a line", {{0, 0}, {1, 0}, {2, 0}}},
      {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}},
      {"crossed star", {{0, 0}, {4, 0}, {1, 3}, {2, -1}, {3, 3}}},
  };
  for (const Shape& s : shapes) {
    // The 7 is a marker that shows whether a refused call cleared or appended to the output.
    std::vector<uint32_t> tris{7};
    EXPECT_FALSE(PolygonTriangulator::Triangulate(s.points, tris)) << s.name;
    EXPECT_EQ(tris, std::vector<uint32_t>{7}) << s.name << ": output left as it was";
  }
}

// Software rasterizers test every pixel of a triangle's box, so a convex shape is cut
// crosswise rather than fanned into slivers that each span it.
TEST(PolygonTriangulator, CutsAConvexBarIntoTrianglesWithSmallBoxes) {
  std::vector<Vector2> bar;
  for (int i = 0; i <= 8; ++i) {
    const float a = -Mathf::PI / 2 + Mathf::PI * float(i) / 8;
    bar.push_back({10 + std::cos(a), std::sin(a)});  // right end, a half circle
  }
  for (int i = 0; i <= 8; ++i) {
    const float a = Mathf::PI / 2 + Mathf::PI * float(i) / 8;
    bar.push_back({std::cos(a), std::sin(a)});  // left end
  }
  std::vector<uint32_t> tris;
  ASSERT_TRUE(PolygonTriangulator::Triangulate(bar, tris));
  float boxes = 0;
  for (size_t t = 0; t < tris.size(); t += 3) {
    const Vector2 &a = bar[tris[t]], &b = bar[tris[t + 1]], &c = bar[tris[t + 2]];
    boxes += (std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x})) * (std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y}));
  }
  // A polygon of n corners takes n - 2 triangles: 18 points give 16 triangles, 48 indices.
  EXPECT_EQ(tris.size(), 3 * (bar.size() - 2));
  EXPECT_LT(boxes, 2.5f * 12 * 2) << "the boxes add up to " << boxes << " for a bar whose own box is 24";
}
