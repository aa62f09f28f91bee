#pragma once
// A trigger volume along the board's edge: a block that enters it leaves the game.
#include "engine/core/Component.h"

namespace VelkGames::Tavron::Blocks {

class OutDetector : public eng::Component {
 public:
  void OnTriggerEnter(eng::Collider* other) override;
};

}  // namespace VelkGames::Tavron::Blocks
