#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cmath>

namespace eng {

void SphereCollider::setCenter(const Vector3& center) {
  center_ = center;
  MarkShapeChanged();
}

void SphereCollider::setRadius(float radius) {
  radius_ = std::fabs(radius);
  MarkShapeChanged();
}

std::unique_ptr<btConvexShape> SphereCollider::BuildShape(const Vector3& worldScale) const {
  const Vector3 s = glm::abs(worldScale);
  return std::make_unique<btSphereShape>(radius_ * std::max({s.x, s.y, s.z}));
}

}  // namespace eng
