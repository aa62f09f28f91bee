#pragma once
// A polyline drawn through a list of points, with a width and a colour that run from the
// first point to the last. It only holds the data; the backends draw it.
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace eng {

class LineRenderer : public Component {
 public:
  // Points are world positions, or positions local to this object's transform.
  bool useWorldSpace() const { return useWorldSpace_; }
  void setUseWorldSpace(bool value) { useWorldSpace_ = value; }
  // Closes the line from the last point back to the first.
  bool loop() const { return loop_; }
  void setLoop(bool value) { loop_ = value; }
  // World units along the view direction; positive draws later (on top), as for meshes.
  float sortingOffset() const { return sortingOffset_; }
  void setSortingOffset(float offset) { sortingOffset_ = offset; }

  // Growing the count adds points at the origin; a negative count is refused with a warning.
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void setPositionCount(int count);
  // An index outside 0..positionCount-1 is refused with an error naming it (GetPosition then
  // returns the origin).
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  // Replaces every point; the count follows the list.
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& GetPositions() const { return positions_; }
  // The point in world space, whichever space the points are kept in.
  Vector3 GetWorldPosition(int index) const;

  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void setStartWidth(float width) { startWidth_ = width; }
  void setEndWidth(float width) { endWidth_ = width; }
  void setWidth(float width) { startWidth_ = endWidth_ = width; }
  const Color& startColor() const { return startColor_; }
  const Color& endColor() const { return endColor_; }
  void setStartColor(const Color& color) { startColor_ = color; }
  void setEndColor(const Color& color) { endColor_ = color; }
  void setColor(const Color& color) { startColor_ = endColor_ = color; }

  // Width and colour at `t` along the line (0 at the first point, 1 at the last).
  float WidthAt(float t) const { return Mathf::Lerp(startWidth_, endWidth_, t); }
  Color ColorAt(float t) const { return Color::Lerp(startColor_, endColor_, Mathf::Clamp01(t)); }

 private:
  bool ValidIndex(int index, const char* operation) const;

  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  float sortingOffset_ = 0;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
};

}  // namespace eng
