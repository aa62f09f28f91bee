#pragma once
// A convex collider made from a mesh's vertices: the smallest convex hull around them, in
// the object's local space. Concave meshes are not supported; a mesh with a hollow is
// treated as its hull. Without vertices the collider has no shape and meets nothing.
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
 public:
  bool convex() const { return true; }
  const std::vector<Vector3>& vertices() const { return vertices_; }
  // False, with the collider's shape unchanged, when a vertex is not a finite number.
  bool SetConvexVertices(std::vector<Vector3> vertices);

 protected:
  bool DescribeShape(const Vector3& worldScale, detail::ShapeKey& key) const override;
  std::unique_ptr<btConvexShape> BuildShape(const detail::ShapeKey& key) const override;
  Vector3 shapeCenter() const override { return Vector3(0); }

 private:
  std::vector<Vector3> vertices_;
};

}  // namespace eng
