#pragma once
// Pays a won level in coins: 10, and one more for every whole ten seconds left on the level's
// clock (a level without a clock pays the 10). The coins fly from where the last plate left
// the board into the coin counter, and the won screen shows the amount by a coin.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/flow/states/GameStateEvents.h"
#include "game/puzzle/blocks/BlockOutEvent.h"
#include "game/ui/screens/windows/MainWindowEvents.h"

namespace VelkGames::Tavron::Rewards {

class LevelCoinReward : public eng::Component {
 public:
  static constexpr int BASE_COINS = 10;
  static constexpr float SECONDS_PER_BONUS_COIN = 10;

  // The coins for a win with `secondsLeft` on the clock.
  static int CoinsFor(float secondsLeft, bool timed);

  // What the last win paid (0 before the first, and from each level load until its win).
  int LastReward() const { return lastReward; }
  const eng::Vector3& LastExitPoint() const { return lastExitPoint; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelLoadedEvent(const Systems::Levels::Events::LevelLoadedEvent& e);
  void OnBlockOutEvent(const Blocks::BlockOutEvent& e);
  void OnGameWonEvent(const Systems::GameStates::Events::GameWonEvent& e);
  void OnGameWonWindowPreAppearEvent(const Systems::Windows::MainUIWindows::GameWonWindowPreAppearEvent& e);

  eng::Vector3 lastExitPoint{0};
  int lastReward = 0;
};

}  // namespace VelkGames::Tavron::Rewards
