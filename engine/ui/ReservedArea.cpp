/*
 * Projects reserved elements onto the screen and turns their bounds into top and bottom shares of
 * its height. ScreenMargins asks each area it finds for its ScreenRect, skips those that report
 * false, and keeps the largest share on either side.
 */
#include "engine/ui/ReservedArea.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool ReservedArea::ScreenRect(Rect& out) const {
  if (!isActiveAndEnabled()) return false;
  auto* rect = GetComponent<RectTransform>();
  Canvas* canvas = GetComponentInParent<Canvas>();
  if (!rect || !canvas || !canvas->rootCanvas()) return false;
  canvas = canvas->rootCanvas();
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool first = true;
  // The smallest upright box around the four projected corners, so a rotated element reserves its
  // full extent.
  for (const Vector3& corner : rect->GetWorldCorners()) {
    Vector2 screen;
    if (!canvas->WorldToScreen(corner, screen)) return false;
    if (first) {
      x0 = x1 = screen.x, y0 = y1 = screen.y;
      first = false;
    }
    x0 = std::min(x0, screen.x), x1 = std::max(x1, screen.x);
    y0 = std::min(y0, screen.y), y1 = std::max(y1, screen.y);
  }
  out = Rect(x0, y0, x1 - x0, y1 - y0);
  return out.width > 0 && out.height > 0;
}

ReservedArea::Margins ReservedArea::ScreenMargins() {
  const float height = static_cast<float>(std::max(Screen::height(), 1));
  Margins margins;
  for (const ReservedArea* area : FindObjectsOfType<ReservedArea>()) {
    Rect r;
    if (!area->ScreenRect(r)) continue;
    const float lower = std::clamp(r.y / height, 0.0f, 1.0f), upper = std::clamp(r.yMax() / height, 0.0f, 1.0f);
    // The sum exceeds 1 when the middle lies above half height: edges at 0.8 and 1 give a top
    // margin of 0.2. An exactly centred element counts as bottom.
    if (lower + upper > 1) margins.top = std::max(margins.top, 1 - lower);
    else margins.bottom = std::max(margins.bottom, upper);
  }
  const float total = margins.top + margins.bottom;
  if (total > MAX_TOTAL_SHARE) {
    margins.top *= MAX_TOTAL_SHARE / total;
    margins.bottom *= MAX_TOTAL_SHARE / total;
  }
  return margins;
}

}  // namespace eng
