#pragma once
// The plate colours boards are drawn from, each with a name, the letter that begins its
// holes' names in generated boards, and the pattern it wears when colour-blind patterns are
// on. The shades were chosen so that any two of them stay apart with normal sight and for
// players missing red, green or blue cones (the colour table in docs/colours.md measures
// every catalogue level); a level file may still give any colour it likes.
#include <array>
#include <optional>
#include <string_view>

#include "engine/base/Math.h"
#include "game/puzzle/board/PlatePattern.h"

namespace VelkGames::Tavron::Board {

struct PlateColour {
  std::string_view name;
  std::string_view code;
  std::string_view hex;  // "#RRGGBB"
  PlatePattern pattern;
};

class PlatePalette {
 public:
  static constexpr std::size_t SIZE = 14;
  static const std::array<PlateColour, SIZE>& Colours();

  static eng::Color ColourOf(const PlateColour& entry);
  // The palette entry of this colour (to the nearest 8-bit step), if it is one.
  static std::optional<PlateColour> Find(const eng::Color& colour);
};

}  // namespace VelkGames::Tavron::Board
