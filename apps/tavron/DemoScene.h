#pragma once
// A sample board built from engine data alone: a few coloured plates with holes and
// screws on a board, a rope between two screws, seen by a perspective camera, and a small
// interface (a level banner, a round timer and a button): the renderer at work on engine
// data alone, shown with --demo.
#include <array>

#include "engine/base/Math.h"

#include "game/puzzle/board/BoardPalette.h"

namespace eng {
class Engine;
}

namespace tavron {

struct DemoPalette {
  // The game's own board look (docs/look.md).
  static constexpr eng::Color kBackground = VelkGames::Tavron::Board::BoardPalette::BACKGROUND;
  static constexpr eng::Color kBoard = VelkGames::Tavron::Board::BoardPalette::BOARD;
  static constexpr std::array<eng::Color, 4> kPlates{{
      {0.96f, 0.45f, 0.42f, 1},  // coral
      {0.18f, 0.71f, 0.64f, 1},  // teal
      {0.99f, 0.75f, 0.27f, 1},  // amber
      {0.52f, 0.44f, 0.90f, 1},  // violet
  }};
  static constexpr eng::Color kButton{0.18f, 0.71f, 0.64f, 1};
  static constexpr eng::Color kInk{0.22f, 0.20f, 0.33f, 1};
};

class DemoScene {
 public:
  static constexpr const char* kPath = "Scenes/Demo.scene";
  // Adds the demo to the build list and loads it.
  static void Load(eng::Engine& engine);
};

}  // namespace tavron
