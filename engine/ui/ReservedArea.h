#pragma once
// Marks an interface element as space the world view keeps clear of: a camera framing
// the world fits it into the screen left over (a bar of panels along the top, say).
//
//   bar.AddComponent<eng::ReservedArea>();
//   const ReservedArea::Margins kept = ReservedArea::ScreenMargins();  // shares of the height
#include <vector>

#include "engine/base/Rect.h"
#include "engine/core/Component.h"

namespace eng {

class ReservedArea : public Component {
 public:
  struct Margins {
    float top = 0;     // share of the screen's height kept clear along the top
    float bottom = 0;  // and along the bottom
    bool operator==(const Margins&) const = default;
  };
  // The most the margins together take; beyond it they are scaled down, so the world keeps
  // a view of its own on a screen too short for the interface.
  static constexpr float MAX_TOTAL_SHARE = 0.6f;

  // Where the element lies on the screen, in pixels from the lower-left corner; false when it
  // is not on a canvas or not shown.
  bool ScreenRect(Rect& out) const;

  // The margins every active reserved element asks for: one in the upper half of the screen
  // keeps clear from the top down to its lower edge, one in the lower half from the bottom
  // up to its upper edge.
  static Margins ScreenMargins();
};

}  // namespace eng
