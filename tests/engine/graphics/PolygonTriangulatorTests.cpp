#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/PolygonTriangulator.h"

using namespace eng;

namespace {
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
      EXPECT_GT(a, 0) << s.name << ": triangle " << t / 3 << " winds clockwise";
      area += a;
    }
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
    std::vector<uint32_t> tris{7};
    EXPECT_FALSE(PolygonTriangulator::Triangulate(s.points, tris)) << s.name;
    EXPECT_EQ(tris, std::vector<uint32_t>{7}) << s.name << ": output left as it was";
  }
}
