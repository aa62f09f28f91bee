#pragma once
// The player's undo: takes back the last screw move of the level being played, again and
// again down to the first. A few are free in every level, then each costs coins. It is
// refused, and costs nothing, when the level is not being played (not started, paused, won,
// lost, or out of time), when there is no move to take back, while a plate is sliding, or
// when a plate lies over the hole the screw came from. A screw the player has lifted goes
// back down first.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/puzzle/help/AssistCharge.h"

namespace VelkGames::Tavron::Help {

struct AssistOutcome {
  bool done = false;
  std::string message;  // for the player: why not, or what it cost
};

class UndoAssist : public eng::Component {
 public:
  static constexpr int FREE_UNDOS_PER_LEVEL = 3;
  static constexpr float UNDO_PRICE = 20;

  eng::Ref<eng::Text> priceLabel;  // set by the template: shows what the next undo costs

  // Bound to the undo button's click. Says why, on the toast strip, when it is refused.
  AssistOutcome _Undo() { return _UndoMoves(1); }
  // Takes back `count` moves as one undo (one free use or one price), as the hint offers;
  // stops early where the board refuses the next.
  AssistOutcome _UndoMoves(int count);
  const AssistCharge& Charge() const { return charge; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelLoadedEvent(const Systems::Levels::Events::LevelLoadedEvent& e);
  void ShowPrice();

  AssistCharge charge{FREE_UNDOS_PER_LEVEL, UNDO_PRICE};
};

// Shows `message` on the game's toast strip, when there is one.
void ShowToast(const std::string& message);

}  // namespace VelkGames::Tavron::Help
