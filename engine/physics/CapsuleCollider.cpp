/*
 * Reduces a capsule and its world scale to three numbers, the axis, radius and straight length,
 * and builds the Bullet shape from those alone. The setters only store a value and mark the shape
 * as changed.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <cmath>

#include "engine/physics/detail/ShapeCache.h"

namespace eng {

void CapsuleCollider::setCenter(const Vector3& center) {
  center_ = center;
  MarkShapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
  radius_ = std::fabs(radius);
  MarkShapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = std::fabs(height);
  MarkShapeChanged();
}

void CapsuleCollider::setDirection(Axis axis) {
  direction_ = axis;
  MarkShapeChanged();
}

bool CapsuleCollider::DescribeShape(const Vector3& worldScale, detail::ShapeKey& key) const {
  const Vector3 s = glm::abs(worldScale);
  const int along = static_cast<int>(direction_);
  // The radius takes the larger of the two scale factors across the axis.
  const float across = std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
  const float radius = radius_ * across;
  // Bullet's height is the straight part between the caps.
  const float straight = std::max(0.0f, height_ * s[along] - 2.0f * radius);
  key.kind = detail::ShapeKind::Capsule;
  // BuildShape reads these by position, so both must keep this order.
  key.numbers.assign({static_cast<float>(along), radius, straight});
  return true;
}

std::unique_ptr<btConvexShape> CapsuleCollider::BuildShape(const detail::ShapeKey& key) const {
  const float radius = key.numbers[1], straight = key.numbers[2];
  switch (static_cast<Axis>(key.numbers[0])) {
    case Axis::X:
      return std::make_unique<btCapsuleShapeX>(radius, straight);
    case Axis::Z:
      return std::make_unique<btCapsuleShapeZ>(radius, straight);
    case Axis::Y:
      break;
  }
  // Bullet's plain capsule stands along Y.
  return std::make_unique<btCapsuleShape>(radius, straight);
}

}  // namespace eng
