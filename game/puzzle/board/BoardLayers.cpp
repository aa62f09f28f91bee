/*
 * Sets which layers plates and exits collide with, and leaves pairs of other layers as they were.
 */
#include "game/puzzle/board/BoardLayers.h"

#include "engine/physics/Physics.h"

namespace VelkGames::Tavron::Board::BoardLayers {

void ConfigureCollisions() {
  for (int layer = 0; layer < eng::Layers::Count; ++layer) {
    const bool plateMeets = layer == Plate || layer == Screw || layer == Exit;
    // The plate and exit pair is written by both calls, so the two tests must agree.
    eng::Physics::IgnoreLayerCollision(Plate, layer, !plateMeets);
    eng::Physics::IgnoreLayerCollision(Exit, layer, layer != Plate);
  }
}

}  // namespace VelkGames::Tavron::Board::BoardLayers
