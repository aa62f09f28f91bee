#pragma once
// A sphere centred on `center` in the object's local space. Under non-uniform scale it
// takes the largest of the three scale factors.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void setCenter(const Vector3& center);
  float radius() const { return radius_; }
  void setRadius(float radius);  // a negative radius counts as its size

 protected:
  bool DescribeShape(const Vector3& worldScale, detail::ShapeKey& key) const override;
  std::unique_ptr<btConvexShape> BuildShape(const detail::ShapeKey& key) const override;
  Vector3 shapeCenter() const override { return center_; }

 private:
  Vector3 center_{0};
  float radius_ = 0.5f;
};

}  // namespace eng
