/*
 * Computes world poses from local ones by walking up the parent chain, and finds its way around
 * the hierarchy held by the owning game objects. Setters store a local value and mark the whole
 * subtree dirty; the world matrix is rebuilt when next asked for. World setters convert into the
 * parent's space first and then use the local setters, so the local pose is the only stored truth.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

namespace {
unsigned long long g_poseVersion = 1;
}

// Children are visited even when already dirty, because each needs a fresh version for watchers
// that compare it. The cost of a setter therefore grows with the size of the subtree.
void Transform::MarkDirty() {
  worldDirty_ = true;
  version_ = ++g_poseVersion;
  for (auto& child : owner_.children_) child->transform().MarkDirty();
}

unsigned long long Transform::version() const { return version_; }
unsigned long long Transform::latestVersion() { return g_poseVersion; }

void Transform::setLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::setLocalRotation(const Quaternion& q) {
  // Normalized because the matrix conversion and the products in rotation() expect a unit
  // quaternion.
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::setLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    // Applied right to left: scale, then rotation, then translation. A child at x = 1 under a
    // parent at x = 10 with scale 2 ends up at x = 12.
    Matrix4 local = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1), localScale_);
    const Transform* p = parent();
    // Asking the parent first also refreshes it, so a clean transform has clean ancestors.
    world_ = p ? p->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

// A plain product per axis. Under a rotated child and an uneven parent scale the true matrix
// contains shear, which these three numbers can't express.
Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vector3& p) {
  const Transform* par = parent();
  // Undoes the parent's matrix: world x = 12 under a parent at x = 10 with scale 2 is stored as
  // local x = 1.
  setLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quaternion& q) {
  const Transform* par = parent();
  setLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  setPosition(p);
  setRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(localToWorldMatrix() * Vector4(p, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  // Needs an invertible matrix, so no scale on the chain may be zero.
  return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1));
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent_;
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  owner_.SetParentObject(newParent ? newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(owner_.children_.size()); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_.children_[static_cast<size_t>(index)]->transform();
}

// Each round takes one name: "arm/hand" looks for "arm", then for "hand" below it. The first child
// with a matching name is taken, without trying a later namesake if the rest of the path fails. An
// empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto& child : current->owner_.children_) {
      if (child->name() == part) {
        next = &child->transform();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current == this ? nullptr : current);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, and null gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const { return owner_.SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_.MoveToSiblingIndex(index); }
void Transform::SetAsLastSibling() { owner_.MoveToSiblingIndex(1 << 30); }

}  // namespace eng
