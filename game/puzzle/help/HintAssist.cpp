/*
 * Turns a tap on the hint button into a move shown on the board, an offer to undo, or a toast
 * saying why there is neither. `_Hint` first settles an outstanding undo offer, then replays the
 * history on a cached rule model, checks the result against the board and only then searches. The
 * move on show lives in `liftHole` and `driveHole`, which are cleared when a screw is set, a level
 * loads, the time runs out or the component is disabled.
 */
#include "game/puzzle/help/HintAssist.h"

#include "engine/base/Time.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/board/BoardIndex.h"
#include "game/puzzle/help/HintBoardCheck.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/ScrewEvents.h"
#include "game/puzzle/screws/Slot.h"
#include "game/puzzle/undo/MoveHistory.h"

namespace VelkGames::Tavron::Help {

using Systems::EventSystem::EventManager;
using Systems::Levels::Events::LevelLoadedEvent;
using namespace Rules;

void HintAssist::Awake() {
  // The listener tests its own reference, so a click that comes after this component has gone does
  // nothing.
  eng::Ref<HintAssist> self(this);
  if (auto* button = GetComponent<eng::Button>())
    button->onClick().AddListener([self] {
      if (self) self->_Hint();
    });
}

void HintAssist::OnEnable() {
  EventManager::RegisterHandler<LevelLoadedEvent, &HintAssist::OnLevelLoadedEvent>(this);
  EventManager::RegisterHandler<Screws::ScrewSetToSlotEvent, &HintAssist::OnScrewSetToSlotEvent>(this);
  HideMove();
  ShowPrice();
}

void HintAssist::OnDisable() {
  EventManager::UnregisterHandler<LevelLoadedEvent, &HintAssist::OnLevelLoadedEvent>(this);
  EventManager::UnregisterHandler<Screws::ScrewSetToSlotEvent, &HintAssist::OnScrewSetToSlotEvent>(this);
  HideMove();
}

// The offer must go too: it is matched by step count alone, and a new attempt could reach the same
// count. `model` stays, since `_Hint` rebuilds it when the level file differs.
void HintAssist::OnLevelLoadedEvent(const LevelLoadedEvent&) {
  charge.NewLevel();
  memory = {};
  offeredUndos = 0;
  HideMove();
  ShowPrice();
}

// The event is not looked at, so a screw set in any hole ends the hint, not just the hinted move.
void HintAssist::OnScrewSetToSlotEvent(const Screws::ScrewSetToSlotEvent&) { HideMove(); }

void HintAssist::ShowPrice() {
  if (eng::Text* label = priceLabel.get()) label->setText(charge.PriceText());
}

AssistOutcome HintAssist::_Hint() {
  auto say = [](std::string message, bool done = false) {
    // The toast comes first because the text is moved away into the outcome.
    ShowToast(message);
    return AssistOutcome{done, std::move(message)};
  };
  auto* states = Systems::Velk::FindRegistered<Systems::GameStates::GameStateSystem>();
  if (!states || !states->IsGamePlaying()) return say("Hints work while a level is being played");
  auto* history = eng::FindObjectOfType<Undo::MoveHistory>();
  auto* index = history ? history->GetComponent<Board::BoardIndex>() : nullptr;
  if (!index || !index->Level()) return say("No hint for this board");
  if (!history->BoardAtRest()) return say(Undo::UndoRefusalText(Undo::UndoRefusal::BoardMoving));

  // The undo a lost position offered, taken with this tap while the board is as it was.
  if (offeredUndos > 0 && offeredAtStep == history->Steps().size() && undo) {
    const int count = offeredUndos;
    // Cleared before the undo runs, so one offer can't be taken twice.
    offeredUndos = 0;
    return undo->_UndoMoves(count);
  }
  // Undos are steps as well: after an offer at step 6, a move and its undo make 8, so the offer
  // lapses.
  offeredUndos = 0;

  if (modelOf != index->Level()) {
    RuleBoardBuild built = RuleBoard::Build(*index->Level());
    model = built.board;
    // Set even when the build gave no board, so a level without a model isn't built again on each
    // tap. The memory goes because its moves are hole indexes of the old model.
    modelOf = index->Level();
    memory = {};
  }
  if (!model) return say("No hint for this board");

  std::vector<RuleStep> steps;
  for (const Undo::HistoryStep& step : history->Steps()) {
    const int from = model->FindHole(step.from), to = model->FindHole(step.to);
    // Must come before the casts below, where -1 would turn into hole 255.
    if (from < 0 || to < 0) return say("No hint for this board");
    steps.push_back({{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)}, step.undo});
  }
  RuleState position;
  if (!Replay(*model, steps, position) || !ModelMatchesBoard(*model, position, *index))
    return say("The hint cannot follow this board");

  answer = FindHint(*model, steps, limits, &memory);
  switch (answer.kind) {
    case HintKind::Move: {
      // Charged only once there is a move to show. When the charge is refused, the line stays in
      // `memory`, so the next tap from here gets the same move without a search.
      const ChargeResult paid = charge.Charge();
      if (paid == ChargeResult::Short || paid == ChargeResult::NoCoins) return say(ChargeRefusalText(paid));
      ShowPrice();
      ShowMove(index->FindSlot(model->holes()[answer.move.from].name), index->FindSlot(model->holes()[answer.move.to].name));
      return {true, ""};
    }
    case HintKind::Lost:
      if (answer.undosToWinnable > 0) {
        offeredUndos = answer.undosToWinnable;
        offeredAtStep = history->Steps().size();
        const int n = answer.undosToWinnable;
        return say("No winning line from here. Tap Hint to undo " + std::to_string(n) + (n == 1 ? " move" : " moves"));
      }
      return say("No winning line from here");
    case HintKind::NoAnswer: return say("No hint found in time");
    case HintKind::CannotFollow: return say("The hint cannot follow this board");
  }
  return {};
}

void HintAssist::ShowMove(Screws::Slot* lift, Screws::Slot* drive) {
  liftHole = lift;
  driveHole = drive;
  moveShownAt = eng::Time::time();
  if (hand) hand->Show(MoveHand::Source::Hint, lift, drive);
}

void HintAssist::HideMove() {
  liftHole.reset();
  driveHole.reset();
  if (hand) hand->Hide(MoveHand::Source::Hint);
}

void HintAssist::LateUpdate() {
  if (!liftHole && !driveHole) return;
  // One hole missing means it went away while on show.
  if (!liftHole || !driveHole || eng::Time::time() - moveShownAt > MOVE_SHOWN_SECONDS) HideMove();
}

}  // namespace VelkGames::Tavron::Help
