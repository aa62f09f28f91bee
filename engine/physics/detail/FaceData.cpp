#include "engine/physics/detail/FaceData.h"

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/CollisionShapes/btPolyhedralConvexShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <cmath>

namespace eng::detail {

namespace {

// Bullet welds two faces whose normals agree closer than this into one.
constexpr btScalar kWeldThreshold = 0.999f;
// Two edge directions closer than this in every coordinate count as one.
constexpr btScalar kSameDirection = 1e-6f;

btVector3 FaceNormal(const btFace& face) { return {face.m_plane[0], face.m_plane[1], face.m_plane[2]}; }

// One face of the hull: its corners in the hull's winding, and its plane, the normal made
// from its first two sides as Bullet makes it.
bool MakeFace(const btConvexHullComputer& hull, int faceIndex, btFace& face) {
  const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[faceIndex]];
  const btConvexHullComputer::Edge* edge = first;
  btVector3 sides[2];
  int sideCount = 0;
  do {
    const int from = edge->getSourceVertex();
    face.m_indices.push_back(from);
    btVector3 side = hull.vertices[edge->getTargetVertex()] - hull.vertices[from];
    side.normalize();
    if (sideCount < 2) sides[sideCount++] = side;
    edge = edge->getNextEdgeOfFace();
  } while (edge != first);
  if (sideCount < 2) return false;
  btVector3 normal = sides[0].cross(sides[1]);
  normal.normalize();
  btScalar nearest = 1e30f;
  for (int i = 0; i < face.m_indices.size(); ++i) nearest = std::min(nearest, hull.vertices[face.m_indices[i]].dot(normal));
  face.m_plane[0] = normal.x();
  face.m_plane[1] = normal.y();
  face.m_plane[2] = normal.z();
  face.m_plane[3] = -nearest;
  return true;
}

bool AnyFacesToWeld(const btAlignedObjectArray<btFace>& faces) {
  for (int a = 0; a < faces.size(); ++a)
    for (int b = a + 1; b < faces.size(); ++b)
      if (FaceNormal(faces[a]).dot(FaceNormal(faces[b])) > kWeldThreshold) return true;
  return false;
}

bool AlmostZero(const btVector3& v) {
  return std::fabs(v.x()) <= kSameDirection && std::fabs(v.y()) <= kSameDirection && std::fabs(v.z()) <= kSameDirection;
}

// Every direction an edge runs in, once whichever way it runs.
void FindUniqueEdges(btConvexPolyhedron& shape) {
  auto known = [&](const btVector3& direction) {
    for (int i = 0; i < shape.m_uniqueEdges.size(); ++i)
      if (AlmostZero(shape.m_uniqueEdges[i] - direction) || AlmostZero(shape.m_uniqueEdges[i] + direction)) return true;
    return false;
  };
  for (int f = 0; f < shape.m_faces.size(); ++f) {
    const btAlignedObjectArray<int>& loop = shape.m_faces[f].m_indices;
    for (int i = 0; i < loop.size(); ++i) {
      btVector3 direction = shape.m_vertices[loop[(i + 1) % loop.size()]] - shape.m_vertices[loop[i]];
      direction.normalize();
      if (!known(direction)) shape.m_uniqueEdges.push_back(direction);
    }
  }
}

// The centre of the surface (its faces' triangles weighted by area), the distance from it to
// the nearest face, the box around the corners, and a cube inside the ball that fits there
// (Bullet's own answer when its search for a larger box fails).
void MeasureSolid(btConvexPolyhedron& shape) {
  btVector3 centre(0, 0, 0);
  btScalar area = 0;
  for (int f = 0; f < shape.m_faces.size(); ++f) {
    const btAlignedObjectArray<int>& loop = shape.m_faces[f].m_indices;
    const btVector3& p0 = shape.m_vertices[loop[0]];
    for (int j = 1; j + 1 < loop.size(); ++j) {
      const btVector3& p1 = shape.m_vertices[loop[j]];
      const btVector3& p2 = shape.m_vertices[loop[j + 1]];
      const btScalar triangle = (p0 - p1).cross(p0 - p2).length() * 0.5f;
      centre += triangle * (p0 + p1 + p2) / 3.0f;
      area += triangle;
    }
  }
  shape.m_localCenter = area > 0 ? centre / area : centre;

  shape.m_radius = SIMD_INFINITY;
  for (int f = 0; f < shape.m_faces.size(); ++f) {
    const btFace& face = shape.m_faces[f];
    shape.m_radius = std::min(shape.m_radius, std::fabs(FaceNormal(face).dot(shape.m_localCenter) + face.m_plane[3]));
  }

  btVector3 low(SIMD_INFINITY, SIMD_INFINITY, SIMD_INFINITY), high = -low;
  for (int i = 0; i < shape.m_vertices.size(); ++i) {
    low.setMin(shape.m_vertices[i]);
    high.setMax(shape.m_vertices[i]);
  }
  // Bullet keeps these doubled: the box's centre twice over and its full size.
  shape.mC = high + low;
  shape.mE = high - low;
  const btScalar half = shape.m_radius / std::sqrt(3.0f);
  shape.m_extents.setValue(half, half, half);
}

}  // namespace

void InitializeFaceData(btPolyhedralConvexShape& shape) {
  btAlignedObjectArray<btVector3> corners;
  corners.resize(shape.getNumVertices());
  for (int i = 0; i < corners.size(); ++i) shape.getVertex(i, corners[i]);
  if (corners.size() == 0) {
    shape.initializePolyhedralFeatures();
    return;
  }
  btConvexHullComputer hull;
  hull.compute(&corners[0].getX(), sizeof(btVector3), corners.size(), 0.f, 0.f);
  if (hull.faces.size() < 2) {  // fewer than three corners in a plane: Bullet decides
    shape.initializePolyhedralFeatures();
    return;
  }

  btConvexPolyhedron solid;
  solid.m_vertices.resize(hull.vertices.size());
  for (int i = 0; i < hull.vertices.size(); ++i) solid.m_vertices[i] = hull.vertices[i];
  solid.m_faces.resize(hull.faces.size());
  for (int i = 0; i < hull.faces.size(); ++i) {
    if (!MakeFace(hull, i, solid.m_faces[i])) {
      shape.initializePolyhedralFeatures();  // a degenerate face: Bullet decides
      return;
    }
  }
  if (AnyFacesToWeld(solid.m_faces)) {
    shape.initializePolyhedralFeatures();
    return;
  }
  FindUniqueEdges(solid);
  MeasureSolid(solid);
  shape.setPolyhedralFeatures(solid);
}

}  // namespace eng::detail
