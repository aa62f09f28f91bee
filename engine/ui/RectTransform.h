#pragma once
// The layout of a user-interface element inside its parent element: anchors (fractions of
// the parent's rectangle that the element's corners follow), a pivot (the fraction of the
// element it turns and scales about), an anchored position (the pivot's offset from the
// anchors' reference point) and a size delta (what the element adds to the anchors' span).
//
// The object's Transform stays the one truth about where the element is: the anchored
// position is read from and written to the transform's local position, so moving the
// transform directly (a tween, a world-position placement) keeps both in step. When an
// element's own geometry changes, every element below it keeps its anchored position, as
// a layout engine does when a parent resizes.
//
// Draw order follows the transform hierarchy: later siblings draw on top of earlier ones.
#include <array>

#include "engine/base/Math.h"
#include "engine/base/Rect.h"
#include "engine/core/Component.h"

namespace eng {

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  // The element's RectTransform, added when the object has none yet.
  static RectTransform& Of(GameObject& object);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void setAnchorMin(const Vector2& value);
  void setAnchorMax(const Vector2& value);
  void setAnchors(const Vector2& min, const Vector2& max);
  void setPivot(const Vector2& value);
  void setSizeDelta(const Vector2& value);
  // Sets the size along one axis whatever the anchors span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  Vector2 anchoredPosition() const { return Vector2(anchoredPosition3D()); }
  void setAnchoredPosition(const Vector2& value);
  Vector3 anchoredPosition3D() const;
  void setAnchoredPosition3D(const Vector3& value);

  // The element's rectangle in its own local space; the pivot is the origin.
  Rect rect() const;
  // Corners in the order bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  // The parent element, or null at the top of a UI hierarchy.
  RectTransform* parentRect() const;

  // Sibling order (draw order) of the element's transform.
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();

 private:
  // The point inside the parent's rectangle that the anchored position is measured from.
  Vector2 AnchorReference() const;
  // Applies a change of this element's stored geometry while every element in its subtree
  // (this one included) keeps its anchored position.
  template <class Change>
  void ChangeGeometry(Change&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace eng
