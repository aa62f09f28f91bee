#pragma once
// The board's outcome watcher, on the root of every level's board. The level is won when
// every block has left; it is lost for lack of space when, for failCheckDuration seconds of
// game time in a row, no hole could take a screw and no block was sliding freely.
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/puzzle/blocks/BlockOutEvent.h"

namespace VelkGames::Systems::GameStates {
class GameStateSystem;
}
namespace VelkGames::Tavron::Screws {
class Slot;
}

namespace VelkGames::Tavron {

class LevelHandler : public eng::Component {
 public:
  float failCheckDuration = 1;  // seconds the board may stay stuck

  const std::vector<eng::Ref<Blocks::Block>>& Blocks() const { return blocks; }
  const std::vector<eng::Ref<Screws::Slot>>& Slots() const { return slots; }
  double LastAvailableTime() const { return lastAvailableTime; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnBlockOutEvent(const Blocks::BlockOutEvent& e);
  eng::Routine StuckCheck();
  bool AnySlotAvailable() const;
  bool AnyBlockSliding() const;
  Systems::GameStates::GameStateSystem* GameStates();

  std::vector<eng::Ref<Blocks::Block>> blocks;
  std::vector<eng::Ref<Screws::Slot>> slots;
  double lastAvailableTime = 0;  // game time; double, so long sessions keep their precision
  eng::Ref<Systems::GameStates::GameStateSystem> _gameStateSystem;
};

}  // namespace VelkGames::Tavron
