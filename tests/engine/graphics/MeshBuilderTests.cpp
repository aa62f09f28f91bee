/*
 * Checks the geometry that MeshBuilder makes by measuring it: triangle normals show the winding,
 * summed areas show that outlines are fully covered, and vertex colours show the shading. Outlines
 * are compared through SignedArea2, which gives twice the area, so the tests halve it. The viewer
 * looks along +z and a plate's front lies at z = -depth. The last test feeds in sizes that cannot
 * be built and expects an empty mesh and one logged error for each.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LogCapture.h"
#include "engine/graphics/DirectionalShade.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/PolygonTriangulator.h"

using namespace eng;

namespace {

// The triangle's normal by the mesh's winding rule: front faces wind counter-clockwise as
// the viewer (looking along +z) sees them, so the cross product points away from the viewer.
Vector3 AwayNormal(const Mesh& m, size_t t) {
  const auto& v = m.vertices();
  const auto& i = m.triangles();
  // t is the position of a triangle's first index, a multiple of three. The result is not
  // normalised: its length is twice the triangle's area, which the plate test uses to add up
  // areas.
  return glm::cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]);
}

// An L-shaped outline, counter-clockwise, with an inward corner at (1, 1), so rounding and
// triangulation also meet a concave case.
const std::vector<Vector2> kEll = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};

}  // namespace

TEST(MeshBuilder, RoundedCornersStayInsideTheOutlineAndLeaveNoSharpCorner) {
  const std::vector<Vector2> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  const auto rounded = MeshBuilder::RoundCorners(square, 0.5f, 4);
  // An arc of 4 segments has 5 points, and there are 4 corners.
  EXPECT_EQ(rounded.size(), 4u * 5u);
  for (const Vector2& p : rounded) {
    EXPECT_GE(p.x, -1e-5f);
    EXPECT_LE(p.x, 2 + 1e-5f);
    EXPECT_GE(p.y, -1e-5f);
    EXPECT_LE(p.y, 2 + 1e-5f);
    // The middle of the arc lies 0.5 * (sqrt(2) - 1), about 0.21, from the old corner, so 0.1
    // leaves room.
    EXPECT_GT(glm::length(p - Vector2(0, 0)), 0.1f) << "the sharp corner itself is cut away";
  }
  // Each corner's square of side 0.5 gives way to a quarter circle cut in 4 straight pieces.
  const float r = 0.5f;
  // Four triangles, each with two sides of length r and an angle of PI / 8 between them, about
  // 0.1913 in all. Each corner loses 0.25 - 0.1913, leaving an area of about 3.765.
  const float sector = 0.5f * r * r * 4 * std::sin(Mathf::PI / 8);
  EXPECT_NEAR(PolygonTriangulator::SignedArea2(rounded) * 0.5f, 4 - 4 * (r * r - sector), 1e-4f);
}

TEST(MeshBuilder, AnOversizedRadiusUsesAtMostHalfOfEachEdge) {
  const auto rounded = MeshBuilder::RoundCorners({{0, 0}, {4, 0}, {4, 1}, {0, 1}}, 10, 8);
  // The short sides become half circles: a pill of radius 0.5.
  const float pill = 3 * 1 + Mathf::PI * 0.25f;
  // The radius of 10 is cut to half of the short edge. Arcs made of straight pieces enclose
  // slightly less than a true circle, which the tolerance allows for.
  EXPECT_NEAR(PolygonTriangulator::SignedArea2(rounded) * 0.5f, pill, 0.02f);
}

TEST(MeshBuilder, PlatesFaceTheViewerWithWallsTurnedOutward) {
  ExtrudeStyle style;
  style.depth = 0.25f;
  style.cornerRadius = 0.2f;
  const Mesh plate = MeshBuilder::ExtrudedPolygon(kEll, style);
  ASSERT_FALSE(plate.empty());
  int front = 0, walls = 0;
  float frontArea = 0;
  for (size_t t = 0; t < plate.triangles().size(); t += 3) {
    const Vector3 away = AwayNormal(plate, t);
    const Vector3& a = plate.vertices()[plate.triangles()[t]];
    // A normal along z alone marks a triangle of the face or the bevel rim; the others must be
    // walls.
    if (std::fabs(away.z) > 1e-6f && std::fabs(away.x) < 1e-6f && std::fabs(away.y) < 1e-6f) {
      EXPECT_GT(away.z, 0) << "a face triangle would be culled";
      EXPECT_FLOAT_EQ(a.z, -style.depth);
      // For a triangle flat in z the whole normal lies in z, so half of it is the area.
      frontArea += away.z * 0.5f;
      ++front;
    } else {
      EXPECT_NEAR(away.z, 0, 1e-5f) << "walls stand square to the face";
      ++walls;
    }
  }
  EXPECT_GT(front, 0);
  EXPECT_GT(walls, 0);
  const float outline = PolygonTriangulator::SignedArea2(MeshBuilder::RoundCorners(kEll, 0.2f, style.cornerSegments));
  EXPECT_NEAR(frontArea, outline * 0.5f, 1e-3f) << "face and bevel rim cover the rounded outline exactly";
}

TEST(MeshBuilder, WallsOfABoxWindSoTheirOutsideIsTheFront) {
  ExtrudeStyle style;
  style.cornerRadius = 0;
  style.bevel = 0;
  const Mesh box = MeshBuilder::RoundedBox(Vector2(2, 2), style);
  for (size_t t = 0; t < box.triangles().size(); t += 3) {
    const Vector3 away = AwayNormal(box, t);
    if (std::fabs(away.z) > 1e-6f) continue;  // the face
    const Vector3& a = box.vertices()[box.triangles()[t]];
    const Vector3& b = box.vertices()[box.triangles()[t + 1]];
    const Vector3& c = box.vertices()[box.triangles()[t + 2]];
    const Vector3 mid = (a + b + c) / 3.0f;
    // Dropping z leaves the direction from the box's axis to the wall. AwayNormal points away from
    // whoever sees the front, so for a wall seen from outside it points into the box and the
    // product is negative.
    const Vector3 outward(mid.x, mid.y, 0);  // the box is centred on the origin
    EXPECT_LT(glm::dot(away, outward), 0) << "a wall faces into the box at " << mid.x << "," << mid.y;
  }
}

TEST(MeshBuilder, TheLightFallsFromTheUpperLeft) {
  ExtrudeStyle style;
  style.color = Color(0.5f, 0.5f, 0.5f, 1);
  style.bevel = 0;
  style.cornerRadius = 0;
  const Mesh box = MeshBuilder::RoundedBox(Vector2(2, 2), style);
  float face = -1, left = -1, bottom = -1;
  for (size_t t = 0; t < box.triangles().size(); t += 3) {
    const uint32_t i = box.triangles()[t];
    const Vector3 mid = (box.vertices()[i] + box.vertices()[box.triangles()[t + 1]] + box.vertices()[box.triangles()[t + 2]]) / 3.0f;
    // The style's colour is grey, so one channel is enough to read the shade.
    const float shade = box.VertexColor(i).r;
    // The box reaches from -1 to 1, so triangles are sorted by their middle: x near -1 is the left
    // wall, y near -1 the bottom one, and z at -depth the face.
    if (mid.x < -0.99f) left = shade;
    else if (mid.y < -0.99f) bottom = shade;
    else if (mid.z < -style.depth + 1e-4f) face = shade;
  }
  EXPECT_FLOAT_EQ(face, 0.5f) << "a face turned straight at the viewer keeps its colour";
  EXPECT_GT(left, bottom);
  EXPECT_LT(bottom, face);
}

TEST(MeshBuilder, RoundShapesAreSolidAndFaceTheViewer) {
  const Mesh shapes[] = {
      MeshBuilder::Disc(0.5f, 16, Color::White()),
      MeshBuilder::Ring(0.3f, 0.5f, 16, Color::White()),
      MeshBuilder::Cylinder(0.2f, 1, 12, Color::White()),
      MeshBuilder::ScrewHead(ScrewHeadStyle{}),
  };
  for (const Mesh& m : shapes) {
    ASSERT_FALSE(m.empty());
    // The small margin lets walls seen edge-on pass, as their normals have a z of about zero.
    for (size_t t = 0; t < m.triangles().size(); t += 3) EXPECT_GE(AwayNormal(m, t).z, -1e-6f) << "no face turned away";
  }
  // The ring keeps its hole open.
  for (const Vector3& v : shapes[1].vertices()) EXPECT_GE(glm::length(Vector2(v)), 0.3f - 1e-5f);
}

TEST(MeshBuilder, BadSizesGiveAnEmptyMeshAndSayWhy) {
  // The mesh is built through a function, not stored, so that the call happens only once the log
  // is being captured.
  struct Case {
    const char* name;
    std::function<Mesh()> build;
    const char* mentions;
  };
  // The builders below capture this style and wideSlot by reference, so both must outlive the
  // table.
  ExtrudeStyle flat;
  flat.depth = 0;
  ScrewHeadStyle wideSlot;
  wideSlot.slotWidth = 1;
  const Case cases[] = {
      {"plate of two points", [] { return MeshBuilder::ExtrudedPolygon({{0, 0}, {1, 0}}, {}); }, "at least 3 points"},
      {"plate without depth", [&] { return MeshBuilder::ExtrudedPolygon(kEll, flat); }, "depth"},
      {"plate with crossing edges",
       [] { return MeshBuilder::ExtrudedPolygon({{0, 0}, {4, 0}, {1, 3}, {2, -1}, {3, 3}}, {}); }, "crossing"},
      {"box without width", [] { return MeshBuilder::RoundedBox(Vector2(0, 1), {}); }, "width"},
      {"ring turned inside out", [] { return MeshBuilder::Ring(0.5f, 0.3f, 16, Color::White()); }, "inner radius"},
      {"disc of two segments", [] { return MeshBuilder::Disc(0.5f, 2, Color::White()); }, "segments"},
      {"cylinder without height", [] { return MeshBuilder::Cylinder(0.5f, 0, 8, Color::White()); }, "height"},
      {"screw slot wider than the head", [&] { return MeshBuilder::ScrewHead(wideSlot); }, "slot"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the count to that case's own errors.
    LogCapture log;
    EXPECT_TRUE(c.build().empty()) << c.name;
    // Stops here unless there is exactly one error, because the next line reads the first entry.
    ASSERT_EQ(log.errors.size(), 1u) << c.name;
    EXPECT_NE(log.errors[0].find(c.mentions), std::string::npos) << c.name << ": " << log.errors[0];
  }
}
