/*
 * Exercises Mesh through its public calls: building from triangles, replacing index, colour or
 * vertex lists, and appending one mesh to another. Refused input must return false, log one error
 * and leave the mesh as it was. The Triangle helper supplies a one-triangle mesh with vertices 0
 * to 2.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/graphics/Mesh.h"

using namespace eng;

namespace {
Mesh Triangle(const Color& color = Color::White()) {
  Mesh m;
  m.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, color);
  return m;
}
}  // namespace

TEST(Mesh, RefusesTrianglesThatDoNotFitAndKeepsTheOldOnes) {
  struct Case {
    const char* name;
    std::vector<uint32_t> triangles;
    const char* mentions;
  };
  // Triangle() has vertices 0, 1 and 2, so index 3 is the first one out of range.
  const Case cases[] = {
      {"not a multiple of three", {0, 1}, "three indices"},
      {"index past the last vertex", {0, 1, 3}, "index 3"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps the error count at one.
    LogCapture log;
    Mesh mesh = Triangle();
    EXPECT_FALSE(mesh.SetTriangles(c.triangles)) << c.name;
    EXPECT_EQ(mesh.triangles(), (std::vector<uint32_t>{0, 1, 2})) << c.name;
    ASSERT_EQ(log.errors.size(), 1u) << c.name;
    EXPECT_NE(log.errors[0].find(c.mentions), std::string::npos) << c.name << ": " << log.errors[0];
  }
}

TEST(Mesh, ColoursStaySingleUntilADifferentColourJoins) {
  Mesh mesh = Triangle(Color::Red());
  mesh.AddTriangle({0, 0, 1}, {1, 0, 1}, {0, 1, 1}, Color::Red());
  EXPECT_TRUE(mesh.colors().empty());
  EXPECT_EQ(mesh.color(), Color::Red());

  // Six red vertices come first, so the appended index 2 becomes 2 + 6 = 8.
  mesh.Append(Triangle(Color::Black()));
  ASSERT_EQ(mesh.colors().size(), 9u);
  EXPECT_EQ(mesh.VertexColor(0), Color::Red());
  EXPECT_EQ(mesh.VertexColor(8), Color::Black());
  EXPECT_EQ(mesh.triangles().back(), 8u) << "appended indices are moved past the old vertices";
}

TEST(Mesh, AppendingVertexColouredPartsToAnEmptyMeshKeepsTheirColours) {
  Mesh part = Triangle(Color::Red());
  part.Append(Triangle(Color::Black()));
  Mesh whole;
  // The empty mesh's own green must give way to the colours the part brings.
  whole.SetColor(Color(0, 1, 0, 1));
  whole.Append(part);
  ASSERT_EQ(whole.colors().size(), 6u);
  EXPECT_EQ(whole.VertexColor(5), Color::Black());
}

TEST(Mesh, ColoursMustMatchTheVertices) {
  LogCapture log;
  Mesh mesh = Triangle();
  EXPECT_FALSE(mesh.SetColors({Color::Red()}));
  EXPECT_TRUE(mesh.colors().empty());
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_TRUE(mesh.SetColors({Color::Red(), Color::Red(), Color::Black()}));
}

TEST(Mesh, FewerVerticesDropTrianglesThatNoLongerFit) {
  Mesh mesh = Triangle();
  // Vertices 0 and 1 remain, so triangle (0, 1, 2) has lost its last corner.
  mesh.SetVertices({{0, 0, 0}, {1, 1, 1}});
  EXPECT_TRUE(mesh.empty());
}

TEST(Mesh, KeepsItsBoundsCentreAsItGrows) {
  Mesh mesh;
  EXPECT_EQ(mesh.BoundsCenter(), Vector3(0));
  mesh.AddTriangle({2, 2, 2}, {4, 2, 2}, {2, 6, 2}, Color::White());
  // The box runs from (2, 2, 2) to (4, 6, 2), and its middle is (3, 4, 2), not the average of the
  // vertices.
  EXPECT_EQ(mesh.BoundsCenter(), Vector3(3, 4, 2));
  mesh.Append(Triangle());
  EXPECT_EQ(mesh.BoundsCenter(), Vector3(2, 3, 1));
  mesh.SetVertices({{-1, -1, -1}, {1, 1, 1}});
  EXPECT_EQ(mesh.BoundsCenter(), Vector3(0));
}
