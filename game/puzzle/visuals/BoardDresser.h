#pragma once
// Gives every board visual of a built board a mesh renderer: the mesh of its shape from the
// cache, tinted with the piece's colour. The renderers sit on the visuals' own objects, so
// they move, turn, hide and leave with them (a lifted screw spins with its mesh parent, a
// broken piece of ice is switched off, a plate that leaves takes its holes' rings along).
// Each plate also gets the mark of its direction of travel (PlateDirectionMark), and the board
// the ring that shows which screw is lifted (LiftCue). Nothing the board's rules read is
// touched: a dressed board plays exactly as a bare one.
#include "engine/core/GameObject.h"
#include "game/puzzle/visuals/BoardMeshCache.h"

namespace VelkGames::Tavron::Board {

class BoardDresser {
 public:
  // Dresses every visual under `root`, inactive ones too; a visual that already has a
  // renderer keeps it. Returns how many renderers were added to the visuals.
  static int Dress(eng::GameObject& root, BoardMeshCache& cache);
};

}  // namespace VelkGames::Tavron::Board
