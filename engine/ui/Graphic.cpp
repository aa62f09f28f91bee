#include "engine/ui/Graphic.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// The quad's corners go round in one direction; the point is inside when it lies on the
// same side of all four edges. A degenerate (zero-area) quad contains nothing.
bool QuadContains(const std::array<Vector2, 4>& quad, const Vector2& p) {
  const float area = Cross(quad[2] - quad[0], quad[3] - quad[1]);
  if (std::fabs(area) < 1e-6f) return false;
  const float sign = area > 0 ? 1.0f : -1.0f;
  for (int i = 0; i < 4; ++i) {
    const Vector2& a = quad[static_cast<size_t>(i)];
    const Vector2& b = quad[static_cast<size_t>((i + 1) % 4)];
    if (Cross(b - a, p - a) * sign < 0) return false;
  }
  return true;
}
}  // namespace

void Graphic::Awake() { RectTransform::Of(*gameObject()); }

RectTransform& Graphic::rectTransform() { return RectTransform::Of(*gameObject()); }

Canvas* Graphic::canvas() const { return Canvas::Of(*gameObject()); }

Color Graphic::EffectiveColor() const {
  Color c = color_;
  c.a *= CanvasGroup::Effective(*gameObject()).alpha;
  return c;
}

bool Graphic::ContainsScreenPoint(const Vector2& screenPoint) {
  Canvas* drawnBy = canvas();
  if (!drawnBy) return false;
  const std::array<Vector3, 4> world = rectTransform().GetWorldCorners();
  std::array<Vector2, 4> screen;
  for (size_t i = 0; i < 4; ++i)
    if (!drawnBy->WorldToScreen(world[i], screen[i])) return false;
  return QuadContains(screen, screenPoint);
}

}  // namespace eng
