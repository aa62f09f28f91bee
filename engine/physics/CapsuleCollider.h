#pragma once
// A capsule: a segment along one local axis, padded by `radius`. `height` is the whole
// length, caps included; a height below twice the radius gives a sphere.
#include "engine/physics/Collider.h"

namespace eng {

enum class Axis { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void setCenter(const Vector3& center);
  float radius() const { return radius_; }
  void setRadius(float radius);  // negative values count as their size
  float height() const { return height_; }
  void setHeight(float height);
  Axis direction() const { return direction_; }
  void setDirection(Axis axis);

 protected:
  bool DescribeShape(const Vector3& worldScale, detail::ShapeKey& key) const override;
  std::unique_ptr<btConvexShape> BuildShape(const detail::ShapeKey& key) const override;
  Vector3 shapeCenter() const override { return center_; }

 private:
  Vector3 center_{0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

}  // namespace eng
