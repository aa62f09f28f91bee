#pragma once
// A block has left the board. Create builds the event and sends it at once.
#include <memory>

#include "engine/core/Object.h"
#include "game/framework/events/Event.h"

namespace VelkGames::Tavron::Blocks {

class Block;

class BlockOutEvent : public Systems::EventSystem::Event<BlockOutEvent> {
 public:
  static void Create(Blocks::Block* block);
  // The block that left; none once it is destroyed.
  Blocks::Block* Block() const { return block_.get(); }

 private:
  eng::Ref<Blocks::Block> block_;
};

}  // namespace VelkGames::Tavron::Blocks
