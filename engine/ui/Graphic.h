#pragma once
// Anything a canvas draws: a colour, and whether it catches touches. The element's
// RectTransform gives its rectangle; the backends draw it in the hierarchy order of its
// canvas, tinted by its colour and faded by its canvas groups.
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void setColor(const Color& color) { color_ = color; }
  float alpha() const { return color_.a; }
  void setAlpha(float alpha) { color_.a = Mathf::Clamp01(alpha); }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool value) { raycastTarget_ = value; }

  RectTransform& rectTransform();
  // The canvas that draws this graphic, or null when it sits under none.
  Canvas* canvas() const;
  // The colour as drawn: its alpha multiplied by every canvas group above it.
  Color EffectiveColor() const;

  // Whether the graphic covers the screen point (a rectangle test that follows the
  // element's rotation and scale). A zero-sized graphic covers nothing.
  virtual bool ContainsScreenPoint(const Vector2& screenPoint);

  void Awake() override;

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace eng
