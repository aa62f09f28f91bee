#pragma once
// A box, centred on `center` in the object's local space, `size` along the local axes.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void setCenter(const Vector3& center);
  const Vector3& size() const { return size_; }
  void setSize(const Vector3& size);  // negative lengths count as their size

 protected:
  bool DescribeShape(const Vector3& worldScale, detail::ShapeKey& key) const override;
  std::unique_ptr<btConvexShape> BuildShape(const detail::ShapeKey& key) const override;
  Vector3 shapeCenter() const override { return center_; }

 private:
  Vector3 center_{0};
  Vector3 size_{1};
};

}  // namespace eng
