#pragma once
// What a renderer needs to draw one piece of the board, with no puzzle rules attached: the
// shape in the object's local x-y plane, its colour and how it stacks. The object's
// transform places it; whether it shows follows its object's activation.
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace VelkGames::Tavron::Board {

enum class VisualKind {
  Board,            // the board's own rectangle
  Plate,            // a block's plate
  PlateHole,        // the ring of a hole in a plate; it leaves with the plate
  BoardHole,        // the ring of a hole in the board
  UnavailableSign,  // the mark over a hole that cannot take a screw now
  ScrewHead,        // drawn above the plates it pins
  IcePiece,         // one breakable piece of an ice sheet
  IceBreak,         // the effect shown where an ice piece broke
};

class BoardVisual : public eng::Component {
 public:
  VisualKind kind = VisualKind::Plate;
  std::vector<eng::Vector2> outline;  // local x-y, counter-clockwise; empty for round shapes
  float radius = 0;                   // rings, signs and screw heads
  float cornerRadius = 0;             // plates drawn with rounded corners
  float thickness = 0;                // along z, for plates and ice
  eng::Color colour = eng::Color::White();
  int layer = 0;  // stacking: higher layers lie nearer the player

  // The object's outline in world space at its mid-plane.
  std::vector<eng::Vector3> WorldOutline() const;
};

}  // namespace VelkGames::Tavron::Board
