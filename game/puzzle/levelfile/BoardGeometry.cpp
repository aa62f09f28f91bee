/*
 * Works out the outlines, exit boxes and layer depths of a board from its size and a few
 * constants, with no state kept between calls. Boxes are handled as centre and size, and a single
 * function turns them into corners, so every outline made here runs the same way round.
 */
#include "game/puzzle/levelfile/BoardGeometry.h"

namespace VelkGames::Tavron::Levels {

const char* BoardSideName(BoardSide side) {
  switch (side) {
    case BoardSide::Top: return "top";
    case BoardSide::Bottom: return "bottom";
    case BoardSide::Left: return "left";
    case BoardSide::Right: return "right";
  }
  return "unknown";
}

Polygon BoxOutline(const BoardBox& box) {
  const BoardPoint half = box.size * 0.5f;
  return {{box.centre.x - half.x, box.centre.y - half.y},
          {box.centre.x + half.x, box.centre.y - half.y},
          {box.centre.x + half.x, box.centre.y + half.y},
          {box.centre.x - half.x, box.centre.y + half.y}};
}

Polygon BoardOutline(const BoardSize& board) { return BoxOutline({{0, 0}, {board.width, board.height}}); }

BoardBox SideExitBox(BoardSide side, const BoardSize& board) {
  const float halfWidth = board.width / 2, halfHeight = board.height / 2;
  // Half a depth beyond the edge puts the box's inner face exactly on it: a board 6 wide has its
  // right exit centred at 3.5, covering x from 3 to 4.
  const float across = halfWidth + EXIT_DEPTH / 2, upDown = halfHeight + EXIT_DEPTH / 2;
  switch (side) {
    case BoardSide::Top: return {{0, upDown}, {board.width + 2 * EXIT_DEPTH, EXIT_DEPTH}};
    case BoardSide::Bottom: return {{0, -upDown}, {board.width + 2 * EXIT_DEPTH, EXIT_DEPTH}};
    case BoardSide::Left: return {{-across, 0}, {EXIT_DEPTH, board.height + 2 * EXIT_DEPTH}};
    case BoardSide::Right: return {{across, 0}, {EXIT_DEPTH, board.height + 2 * EXIT_DEPTH}};
  }
  return {};
}

std::vector<LevelExit> AllSideExits(const BoardSize& board) {
  std::vector<LevelExit> exits;
  for (const BoardSide side : {BoardSide::Top, BoardSide::Bottom, BoardSide::Left, BoardSide::Right})
    exits.push_back({side, SideExitBox(side, board)});
  return exits;
}

// The half step keeps layer 0 off the board's own plane: layer 0 lies at -0.05, layer 1 at -0.15.
float LayerZ(int layer) { return -(static_cast<float>(layer) + 0.5f) * LAYER_SPACING; }

}  // namespace VelkGames::Tavron::Levels
