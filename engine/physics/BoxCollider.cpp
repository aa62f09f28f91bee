#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ShapeCache.h"
#include "engine/physics/detail/ShapeMargins.h"

namespace eng {

void BoxCollider::setCenter(const Vector3& center) {
  center_ = center;
  MarkShapeChanged();
}

void BoxCollider::setSize(const Vector3& size) {
  size_ = glm::abs(size);
  MarkShapeChanged();
}

bool BoxCollider::DescribeShape(const Vector3& worldScale, detail::ShapeKey& key) const {
  const Vector3 half = glm::abs(size_ * worldScale) * 0.5f;
  key.kind = detail::ShapeKind::Box;
  key.numbers.assign({half.x, half.y, half.z});
  return true;
}

std::unique_ptr<btConvexShape> BoxCollider::BuildShape(const detail::ShapeKey& key) const {
  const Vector3 half(key.numbers[0], key.numbers[1], key.numbers[2]);
  auto box = std::make_unique<btBoxShape>(detail::ToBullet(half));
  // A box's margin lies inside its faces and only rounds its edges; keep that rounding
  // small so an edge stays where the box says it is.
  box->setMargin(std::min(detail::kBoxMargin, std::min({half.x, half.y, half.z})));
  return box;
}

}  // namespace eng
