#pragma once
// The flat marks of a colour-blind pattern inside an outline: small marks (a dot, a bar,
// a star) laid on a square lattice, each kept only where all of it lies inside the outline
// and clear of its edge, so no mark hangs over a plate's rim or its bevel, and none is cut. Pieces that meet
// their neighbours (stripes, rows, columns, checks) join into bands across the face.
//
// The mesh is white and flat at z = 0; its renderer's tint gives the marks their colour.
#include <vector>

#include "engine/base/Math.h"
#include "engine/graphics/Mesh.h"
#include "game/puzzle/board/PlatePattern.h"

namespace VelkGames::Tavron::Board {

struct PatternLayout {
  float cell = 0.5f;         // the lattice's step; every mark scales with it
  eng::Vector2 origin{0};    // one lattice point; a mark is centred on every point
  float margin = 0.1f;       // how far every mark keeps from the outline's edge
  // Triangles (three points each) that marks keep `clearance` away from: another mark of
  // the plate's own lies there. A mark that would come closer is left out whole.
  std::vector<eng::Vector2> keepClear;
  float clearance = 0;
};

class PatternMesh {
 public:
  // Empty for PlatePattern::None, an outline of fewer than three points, or no room.
  static eng::Mesh Build(PlatePattern pattern, const std::vector<eng::Vector2>& outline, const PatternLayout& layout);

  // Whether `p` lies inside the outline (either winding) at least `margin` from every edge.
  static bool InsideWithMargin(const std::vector<eng::Vector2>& outline, const eng::Vector2& p, float margin);
};

}  // namespace VelkGames::Tavron::Board
