#pragma once
// Position, rotation and scale of a game object relative to its parent. The hierarchy
// itself (who owns whom) lives in GameObject; Transform answers pose questions and
// re-parents. World values are cached and recomputed when a pose up the chain changes.
#include <string_view>

#include "engine/base/Math.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject* gameObject() const { return &owner_; }

  // Local pose.
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void setLocalPosition(const Vector3& p);
  void setLocalRotation(const Quaternion& q);
  void setLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return EulerFromQuaternion(localRotation_); }
  void setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(QuaternionFromEuler(degrees)); }

  // World pose.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return EulerFromQuaternion(rotation()); }
  void setPosition(const Vector3& p);
  void setRotation(const Quaternion& q);
  void setEulerAngles(const Vector3& degrees) { setRotation(QuaternionFromEuler(degrees)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * kForward; }
  Vector3 right() const { return rotation() * kRight; }
  Vector3 up() const { return rotation() * kUp; }

  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
  void Translate(const Vector3& worldDelta) { setPosition(position() + worldDelta); }
  void Rotate(const Vector3& eulerDegrees) { setLocalRotation(localRotation_ * QuaternionFromEuler(eulerDegrees)); }

  // Hierarchy.
  Transform* parent() const;
  // worldPositionStays keeps the world pose (as far as scale allows); false keeps the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view childName) const;  // direct children; "a/b" walks down
  Transform* root() const;
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Bumped whenever this transform's world pose may have changed; lets watchers (physics,
  // drawing) skip unchanged objects.
  unsigned long long version() const;
  static unsigned long long latestVersion();  // the newest version of any transform: unchanged means nothing moved

 private:
  friend class GameObject;
  void MarkDirty();

  GameObject& owner_;
  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
  mutable Matrix4 world_{1};
  mutable bool worldDirty_ = true;
  unsigned long long version_ = 1;
};

}  // namespace eng
