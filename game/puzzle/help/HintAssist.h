#pragma once
// The player's hint: the next move of a line that still wins from the position on the board,
// shown by the tap hand (the screw to lift, then the hole to drive it into) until the next
// move. The position is the play so far replayed on the rule model, never the live board,
// and checked against the board before anything is shown. The first hint of a level is free,
// then each costs coins; an answer that shows no move costs nothing.
//
// When no line wins any more the hint says so, and when undoing some moves leads back to a
// position that wins it offers that: the next tap on the hint (the board unchanged) takes
// those moves back as one undo, at one undo's price.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/puzzle/help/AssistCharge.h"
#include "game/puzzle/help/HintFinder.h"
#include "game/puzzle/help/MoveHand.h"
#include "game/puzzle/help/UndoAssist.h"

namespace VelkGames::Tavron::Screws {
class Slot;
class ScrewSetToSlotEvent;
}  // namespace VelkGames::Tavron::Screws
namespace VelkGames::Tavron::Levels {
struct LevelFile;
}

namespace VelkGames::Tavron::Help {

class HintAssist : public eng::Component {
 public:
  static constexpr int FREE_HINTS_PER_LEVEL = 1;
  static constexpr float HINT_PRICE = 30;
  static constexpr float MOVE_SHOWN_SECONDS = 8;

  HintLimits limits;  // one second for the whole answer
  // Set by the template.
  eng::Ref<eng::Text> priceLabel;
  eng::Ref<MoveHand> hand;              // shows the move on the board
  eng::Ref<UndoAssist> undo;            // takes the offered moves back

  // Bound to the hint button's click.
  AssistOutcome _Hint();
  const HintAnswer& LastAnswer() const { return answer; }
  // The move on show while a hint is shown, else none.
  Screws::Slot* LiftHole() const { return liftHole.get(); }
  Screws::Slot* DriveHole() const { return driveHole.get(); }
  const AssistCharge& Charge() const { return charge; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void OnLevelLoadedEvent(const Systems::Levels::Events::LevelLoadedEvent& e);
  void OnScrewSetToSlotEvent(const Screws::ScrewSetToSlotEvent& e);
  void ShowMove(Screws::Slot* lift, Screws::Slot* drive);
  void HideMove();
  void ShowPrice();

  AssistCharge charge{FREE_HINTS_PER_LEVEL, HINT_PRICE};
  HintAnswer answer;
  HintMemory memory;
  std::shared_ptr<const Rules::RuleBoard> model;
  std::shared_ptr<const Levels::LevelFile> modelOf;
  int offeredUndos = 0;
  size_t offeredAtStep = 0;
  eng::Ref<Screws::Slot> liftHole, driveHole;
  double moveShownAt = 0;
};

}  // namespace VelkGames::Tavron::Help
