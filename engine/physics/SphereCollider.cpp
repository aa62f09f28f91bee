/*
 * Turns a local radius and the object's scale into a Bullet sphere: DescribeShape stores the
 * scaled radius in the key and BuildShape reads it back, so both must agree on numbers[0].
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cmath>

#include "engine/physics/detail/ShapeCache.h"

namespace eng {

void SphereCollider::setCenter(const Vector3& center) {
  center_ = center;
  MarkShapeChanged();
}

void SphereCollider::setRadius(float radius) {
  radius_ = std::fabs(radius);
  MarkShapeChanged();
}

bool SphereCollider::DescribeShape(const Vector3& worldScale, detail::ShapeKey& key) const {
  const Vector3 s = glm::abs(worldScale);
  key.kind = detail::ShapeKind::Sphere;
  // Radius 0.5 under scale (1, -3, 2) gives 0.5 * 3 = 1.5.
  key.numbers.assign({radius_ * std::max({s.x, s.y, s.z})});
  return true;
}

std::unique_ptr<btConvexShape> SphereCollider::BuildShape(const detail::ShapeKey& key) const {
  return std::make_unique<btSphereShape>(key.numbers[0]);
}

}  // namespace eng
