#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "engine/core/GameObject.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ShapeCache.h"
#include "engine/physics/detail/ShapeMargins.h"
#include "engine/platform/Log.h"

namespace eng {

bool MeshCollider::SetConvexVertices(std::vector<Vector3> vertices) {
  for (size_t i = 0; i < vertices.size(); ++i) {
    if (!detail::IsFinite(vertices[i])) {
      Log::Error("MeshCollider on '{0}': vertex {1} is not a finite point; the collider keeps its shape",
                 gameObject() ? gameObject()->name() : std::string("?"), i);
      return false;
    }
  }
  vertices_ = std::move(vertices);
  MarkShapeChanged();
  return true;
}

bool MeshCollider::DescribeShape(const Vector3& worldScale, detail::ShapeKey& key) const {
  if (vertices_.empty()) return false;
  // The scale goes into the points themselves: a mirrored hull stays mirrored.
  key.kind = detail::ShapeKind::Hull;
  key.numbers.clear();
  key.numbers.reserve(vertices_.size() * 3);
  for (const Vector3& v : vertices_) {
    const Vector3 scaled = v * worldScale;
    key.numbers.insert(key.numbers.end(), {scaled.x, scaled.y, scaled.z});
  }
  return true;
}

std::unique_ptr<btConvexShape> MeshCollider::BuildShape(const detail::ShapeKey& key) const {
  btAlignedObjectArray<btVector3> points;
  points.reserve(static_cast<int>(key.numbers.size() / 3));
  for (size_t i = 0; i + 2 < key.numbers.size(); i += 3)
    points.push_back(btVector3(key.numbers[i], key.numbers[i + 1], key.numbers[i + 2]));
  auto build = [&] {
    auto shape = std::make_unique<btConvexHullShape>(&points[0][0], points.size(), int(sizeof(btVector3)));
    shape->setMargin(detail::kHullMargin);
    return shape;
  };
  // Keep only the hull's corners, so support queries stay short; a flat or degenerate
  // point set may come back empty, and then the points stay as they are.
  auto hull = build();
  hull->optimizeConvexHull();
  if (hull->getNumPoints() == 0) hull = build();
  hull->recalcLocalAabb();
  return hull;
}

}  // namespace eng
