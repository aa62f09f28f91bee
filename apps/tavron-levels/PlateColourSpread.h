#pragma once
// How well a board's plate colours stay apart: for each way of seeing (normal sight and the
// three colour-vision deficiencies, simulated), the smallest CIEDE2000 difference between
// two plates of different colour, and which two. Plates of one colour are one colour; a
// board with a single colour has nothing to confuse.
#include <array>
#include <limits>
#include <string>

#include "engine/graphics/ColourVision.h"
#include "game/puzzle/levelfile/LevelFile.h"

namespace tavron::levels {

struct ClosestColours {
  double difference = std::numeric_limits<double>::infinity();  // infinite: nothing to tell apart
  std::string first, second;  // the two plates' names
};

struct PlateColourSpread {
  int colours = 0;  // distinct plate colours on the board
  std::array<ClosestColours, eng::ColourVision::ALL.size()> closest;  // in ColourVision::ALL order

  static PlateColourSpread Of(const VelkGames::Tavron::Levels::LevelFile& level);
  const ClosestColours& For(eng::Vision vision) const { return closest[static_cast<size_t>(vision)]; }
  // The smallest difference over every way of seeing.
  double Smallest() const;
};

}  // namespace tavron::levels
