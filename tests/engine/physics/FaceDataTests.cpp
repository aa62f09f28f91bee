// The quick face data of boxes and hulls against Bullet's own build of it: the same corners,
// faces and planes in the same order, and an inside box that is inside.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/detail/FaceData.h"

namespace {

using Points = std::vector<btVector3>;

// Each outline point gives two neighbouring corners, at -thickness / 2 and +thickness / 2; the
// outline's own z is not used.
Points Slab(const std::vector<btVector3>& outline, float thickness) {
  Points points;
  for (const btVector3& p : outline)
    for (float z : {-thickness / 2, thickness / 2}) points.emplace_back(p.x(), p.y(), z);
  return points;
}

Points RoundOutline(int corners, float rx, float ry) {
  Points outline;
  for (int i = 0; i < corners; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
    outline.emplace_back(rx * std::cos(a), ry * std::sin(a), 0);
  }
  return outline;
}

// Points on the right go round x 0.4 and those on the left round x -0.4, both with radius 0.4, so
// the plate spans -0.8..0.8 by -0.4..0.4.
Points RoundedPlate() {
  Points outline;
  for (int i = 0; i < 24; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 24;
    outline.emplace_back((std::cos(a) >= 0 ? 0.4f : -0.4f) + 0.4f * std::cos(a), 0.4f * std::sin(a), 0);
  }
  return Slab(outline, 0.1f);
}

// The seed is fixed because the test calls the maker twice and compares the two hulls, so both
// calls must give the same points.
Points Cloud() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-1, 1);
  Points points;
  for (int i = 0; i < 40; ++i) points.emplace_back(coordinate(random), coordinate(random), coordinate(random) * 0.3f);
  return points;
}

// `points` must not be empty. The stride is a whole btVector3, which holds four floats although
// the shape reads three. The shape copies the points, so a temporary may be passed, and
// optimizeConvexHull then leaves only the hull's corners.
std::unique_ptr<btPolyhedralConvexShape> Hull(const Points& points) {
  auto hull = std::make_unique<btConvexHullShape>(&points[0][0], static_cast<int>(points.size()), int(sizeof(btVector3)));
  hull->setMargin(0);
  hull->optimizeConvexHull();
  return hull;
}

struct FaceCase {
  const char* name;
  std::function<std::unique_ptr<btPolyhedralConvexShape>()> make;
  bool welds = false;  // Bullet merges some nearly flat neighbours, so its own build runs
};

class FaceDataAgreement : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FaceDataAgreement, MatchesBulletsFacesAndKeepsItsInsideBoxInside) {
  // Each build stores its result in the shape it works on, so the two need separate shapes made
  // alike.
  auto bullets = GetParam().make(), quick = GetParam().make();
  bullets->initializePolyhedralFeatures();
  eng::detail::InitializeFaceData(*quick);
  const btConvexPolyhedron& expected = *bullets->getConvexPolyhedron();
  ASSERT_NE(quick->getConvexPolyhedron(), nullptr);
  const btConvexPolyhedron& got = *quick->getConvexPolyhedron();

  // Counts are asserted first because the loops index both polyhedra by the counts of `got`.
  // Corners, indices and planes must then match exactly and in order, while the centre and radius
  // may differ by rounding.
  ASSERT_EQ(got.m_vertices.size(), expected.m_vertices.size());
  for (int i = 0; i < got.m_vertices.size(); ++i) EXPECT_EQ(got.m_vertices[i], expected.m_vertices[i]) << "corner " << i;
  ASSERT_EQ(got.m_faces.size(), expected.m_faces.size());
  for (int f = 0; f < got.m_faces.size(); ++f) {
    ASSERT_EQ(got.m_faces[f].m_indices.size(), expected.m_faces[f].m_indices.size()) << "face " << f;
    for (int i = 0; i < got.m_faces[f].m_indices.size(); ++i)
      EXPECT_EQ(got.m_faces[f].m_indices[i], expected.m_faces[f].m_indices[i]) << "face " << f;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(got.m_faces[f].m_plane[k], expected.m_faces[f].m_plane[k]) << "face " << f;
  }
  EXPECT_EQ(got.m_uniqueEdges.size(), expected.m_uniqueEdges.size());
  EXPECT_NEAR(got.m_localCenter.distance(expected.m_localCenter), 0, 1e-5f);
  EXPECT_NEAR(got.m_radius, expected.m_radius, 1e-5f);
  EXPECT_EQ(got.mC, expected.mC);
  EXPECT_EQ(got.mE, expected.mE);

  // The inside box may be smaller than Bullet's, never outside the shape.
  for (int axis = 0; axis < 3; ++axis) {
    // For a welding case Bullet's own build has run on both shapes, so the extents must be equal,
    // not just no larger.
    if (GetParam().welds)
      EXPECT_EQ(got.m_extents[axis], expected.m_extents[axis]);
    else
      EXPECT_LE(got.m_extents[axis], expected.m_extents[axis]);
  }
  // The bits of `corner` choose the side on each axis: 5 is binary 101, so +x, -y, +z. A point is
  // inside when its dot product with the normal plus the plane's offset is at most 0 for every
  // face; 1e-6 leaves room for rounding.
  for (int corner = 0; corner < 8; ++corner) {
    btVector3 p = got.m_localCenter;
    for (int axis = 0; axis < 3; ++axis) p[axis] += (corner >> axis & 1 ? 1 : -1) * got.m_extents[axis];
    for (int f = 0; f < got.m_faces.size(); ++f) {
      const btFace& face = got.m_faces[f];
      EXPECT_LE(btVector3(face.m_plane[0], face.m_plane[1], face.m_plane[2]).dot(p) + face.m_plane[3], 1e-6f);
    }
  }
}

// The disc's 360 sides turn by one degree each, against 15 degrees between the points of the
// rounded plate's arcs. The last argument turns each case's name into the test's name, so names
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FaceDataAgreement,
    ::testing::Values(
        FaceCase{"box", [] { return std::make_unique<btBoxShape>(btVector3(1, 0.5f, 0.05f)); }},
        FaceCase{"twoCellPlate",
                 [] { return Hull(Slab({{-1, -0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}, {-1, 0.5f, 0}}, 0.2f)); }},
        FaceCase{"triangle", [] { return Hull(Slab({{0, 0, 0}, {2, 0, 0}, {0, 1, 0}}, 0.2f)); }},
        FaceCase{"octagon", [] { return Hull(Slab(RoundOutline(8, 1.2f, 0.6f), 0.1f)); }},
        FaceCase{"roundedPlate", [] { return Hull(RoundedPlate()); }},
        FaceCase{"cloud", [] { return Hull(Cloud()); }},
        // Neighbouring sides nearly in one plane: Bullet welds them, and its own build runs.
        FaceCase{"manySidedDisc", [] { return Hull(Slab(RoundOutline(360, 1, 1), 0.1f)); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
