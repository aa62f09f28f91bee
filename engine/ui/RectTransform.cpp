/*
 * Works out an element's rectangle from its parent's and converts between anchored positions and
 * the transform's local position. Rectangles are computed on demand by walking up the parents;
 * only anchors, pivot and size delta are stored here. Changes to those pass through
 * ChangeGeometry, which records the subtree's anchored positions, applies the change and writes
 * the positions back against the new rectangles.
 */
#include "engine/ui/RectTransform.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

namespace {
struct HeldPosition {
  // Checked before the write-back, so an element destroyed in between is skipped.
  Ref<RectTransform> element;
  Vector3 anchored;
};

void CollectSubtree(GameObject& object, std::vector<HeldPosition>& out) {
  if (auto* rt = object.GetComponent<RectTransform>()) out.push_back({rt, rt->anchoredPosition3D()});
  // An object without a RectTransform is passed through; elements below it are still collected.
  for (auto& child : object.children()) CollectSubtree(*child, out);
}
}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
  return *object.AddComponent<RectTransform>();
}

template <class Change>
void RectTransform::ChangeGeometry(Change&& change) {
  std::vector<HeldPosition> held;
  // Must run before the change: anchored positions are derived from the current geometry, so
  // reading them afterwards would give shifted values.
  CollectSubtree(*gameObject(), held);
  change();
  // Parents first, so each child measures from its parent's final rectangle.
  for (auto& h : held)
    if (h.element) h.element->setAnchoredPosition3D(h.anchored);
}

void RectTransform::setAnchorMin(const Vector2& value) { setAnchors(value, anchorMax_); }
void RectTransform::setAnchorMax(const Vector2& value) { setAnchors(anchorMin_, value); }

void RectTransform::setAnchors(const Vector2& min, const Vector2& max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  ChangeGeometry([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::setPivot(const Vector2& value) {
  if (value == pivot_) return;
  // The pivot point keeps its anchored position, so the rectangle moves around it: at width 100,
  // going from pivot 0.5 to 0 moves the left edge from -50 to 0 in local space.
  ChangeGeometry([&] { pivot_ = value; });
}

void RectTransform::setSizeDelta(const Vector2& value) {
  if (value == sizeDelta_) return;
  ChangeGeometry([&] { sizeDelta_ = value; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  RectTransform* parent = parentRect();
  const float parentSize = parent ? (i == 0 ? parent->rect().width : parent->rect().height) : 0.0f;
  Vector2 delta = sizeDelta_;
  // Solves rect() for the size delta: with a parent 400 wide and anchors 0.25 to 0.75, a size of
  // 300 needs 300 - 0.5 * 400 = 100.
  delta[i] = size - (anchorMax_[i] - anchorMin_[i]) * parentSize;
  setSizeDelta(delta);
}

RectTransform* RectTransform::parentRect() const {
  GameObject* parent = gameObject()->parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
  Vector2 size = sizeDelta_;
  // Without a parent rectangle the anchors add nothing and the size delta is the whole size.
  if (RectTransform* parent = parentRect()) {
    const Rect p = parent->rect();
    size += (anchorMax_ - anchorMin_) * Vector2(p.width, p.height);
  }
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* parent = parentRect();
  if (!parent) return Vector2(0);
  const Rect p = parent->rect();
  const Vector2 origin(p.x, p.y), size(p.width, p.height);
  const Vector2 lower = origin + anchorMin_ * size;
  const Vector2 upper = origin + anchorMax_ * size;
  // The pivot picks a point within the anchors' span: if that runs from -100 to 100, a pivot of
  // 0.25 gives -50. When the anchors coincide, the pivot has no influence.
  return lower + (upper - lower) * pivot_;
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Vector3 local = gameObject()->transform().localPosition();
  const Vector2 reference = AnchorReference();
  return {local.x - reference.x, local.y - reference.y, local.z};
}

void RectTransform::setAnchoredPosition(const Vector2& value) {
  setAnchoredPosition3D({value, gameObject()->transform().localPosition().z});
}

void RectTransform::setAnchoredPosition3D(const Vector3& value) {
  const Vector2 reference = AnchorReference();
  const Vector3 local{reference.x + value.x, reference.y + value.y, value.z};
  Transform& t = gameObject()->transform();
  // Elements whose local position comes out the same are not written to the transform.
  if (t.localPosition() != local) t.setLocalPosition(local);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.x, r.y, 0), Vector3(r.x, r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.y, 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  const Transform& t = gameObject()->transform();
  for (auto& c : corners) c = t.TransformPoint(c);
  return corners;
}

int RectTransform::GetSiblingIndex() const { return gameObject()->transform().GetSiblingIndex(); }
void RectTransform::SetSiblingIndex(int index) { gameObject()->transform().SetSiblingIndex(index); }
void RectTransform::SetAsFirstSibling() { gameObject()->transform().SetAsFirstSibling(); }
void RectTransform::SetAsLastSibling() { gameObject()->transform().SetAsLastSibling(); }

}  // namespace eng
