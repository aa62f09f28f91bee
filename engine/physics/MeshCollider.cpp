#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "engine/core/GameObject.h"
#include "engine/physics/detail/BulletMath.h"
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

std::unique_ptr<btConvexShape> MeshCollider::BuildShape(const Vector3& worldScale) const {
  if (vertices_.empty()) return nullptr;
  // The scale goes into the points themselves: a mirrored hull stays mirrored.
  btAlignedObjectArray<btVector3> points;
  points.reserve(static_cast<int>(vertices_.size()));
  for (const Vector3& v : vertices_) points.push_back(detail::ToBullet(v * worldScale));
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
