/*
 * Carries a piece's local outline into world space at local z 0; a shape without an outline gives
 * an empty list.
 */
#include "game/puzzle/board/BoardVisual.h"

#include "engine/core/Transform.h"

namespace VelkGames::Tavron::Board {

std::vector<eng::Vector3> BoardVisual::WorldOutline() const {
  std::vector<eng::Vector3> world;
  world.reserve(outline.size());
  for (const eng::Vector2& p : outline) world.push_back(transform()->TransformPoint({p.x, p.y, 0}));
  return world;
}

}  // namespace VelkGames::Tavron::Board
