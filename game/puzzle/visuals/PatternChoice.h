#pragma once
// Which pattern each colour of a board wears. A palette colour always wears its own, so a
// player learns it once for every board; any other colour takes, in the order the board
// meets it, the first pattern no other colour on this board wears (and only when all are
// taken does a pattern repeat). One colour, one pattern: a screw of a plate's colour gets
// the plate's.
#include <vector>

#include "engine/base/Math.h"
#include "game/puzzle/board/PlatePattern.h"

namespace VelkGames::Tavron::Board {

class PatternChoice {
 public:
  // `colours` in the board's order, repeats allowed.
  explicit PatternChoice(const std::vector<eng::Color>& colours);

  // PlatePattern::None for a colour the board does not have.
  PlatePattern For(const eng::Color& colour) const;

 private:
  struct Entry {
    eng::Color colour;
    PlatePattern pattern;
  };
  std::vector<Entry> entries_;
};

}  // namespace VelkGames::Tavron::Board
