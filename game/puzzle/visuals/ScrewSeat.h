#pragma once
// Seats a screw's head on the face of the hole it is in: the plate's face for a hole in a
// plate, the board for a hole in the board. Head and hole then lie at one depth, so under
// the perspective camera they line up wherever they are on the board (a head standing in
// front of its hole slid off it towards the board's edges, showing the hole as a dark
// crescent beside it). The head still draws over every plate: its renderer sorts it there.
// It follows its screw from hole to hole; the screw's rules never read it.
#include "engine/core/Component.h"

namespace VelkGames::Tavron::Board {

class ScrewSeat : public eng::Component {
 public:
  // Puts the head on its hole's face now.
  void Seat();
  void LateUpdate() override { Seat(); }
};

}  // namespace VelkGames::Tavron::Board
