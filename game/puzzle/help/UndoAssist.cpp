/*
 * Carries out the undo for both the button's click and a request for several moves at once. One
 * function checks that a level is being played, puts a lifted screw down, asks the move history,
 * takes the charge and only then moves anything, so a refusal on the way costs nothing. Each
 * refusal is shown as a toast and also returned to the caller. Loading a level resets the charge,
 * and the price label is rewritten then, on enabling and after a successful undo.
 */
#include "game/puzzle/help/UndoAssist.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"
#include "game/puzzle/input/InputHandler.h"
#include "game/puzzle/undo/MoveHistory.h"
#include "game/ui/screens/windows/ToastMessageWindow.h"
#include "game/ui/windows/WindowSystem.h"

namespace VelkGames::Tavron::Help {

using Systems::EventSystem::EventManager;
using Systems::Levels::Events::LevelLoadedEvent;
using Undo::MoveHistory;
using Undo::UndoRefusal;

void ShowToast(const std::string& message) {
  using Systems::Windows::WindowSystem;
  using Systems::Windows::MainUIWindows::ToastMessageWindow;
  auto* windows = Systems::Velk::FindRegistered<WindowSystem>();
  auto* toast = windows ? windows->Get<ToastMessageWindow>() : nullptr;
  if (!toast) return;
  windows->Show<ToastMessageWindow>();
  toast->ShowPanel(message);
}

void UndoAssist::Awake() {
  // The listener keeps this reference and tests it on each click, so it never calls through a bare
  // pointer to the component.
  eng::Ref<UndoAssist> self(this);
  if (auto* button = GetComponent<eng::Button>())
    button->onClick().AddListener([self] {
      if (self) self->_Undo();
    });
}

void UndoAssist::OnEnable() {
  EventManager::RegisterHandler<LevelLoadedEvent, &UndoAssist::OnLevelLoadedEvent>(this);
  ShowPrice();
}

void UndoAssist::OnDisable() {
  EventManager::UnregisterHandler<LevelLoadedEvent, &UndoAssist::OnLevelLoadedEvent>(this);
}

void UndoAssist::OnLevelLoadedEvent(const LevelLoadedEvent&) {
  charge.NewLevel();
  ShowPrice();
}

void UndoAssist::ShowPrice() {
  if (eng::Text* label = priceLabel.get()) label->setText(charge.PriceText());
}

AssistOutcome UndoAssist::_UndoMoves(int count) {
  auto refuse = [](std::string message) {
    ShowToast(message);
    return AssistOutcome{false, std::move(message)};
  };
  auto* states = Systems::Velk::FindRegistered<Systems::GameStates::GameStateSystem>();
  if (!states || !states->IsGamePlaying()) return refuse("Undo works while a level is being played");
  MoveHistory* history = eng::FindObjectOfType<MoveHistory>();
  if (!history) return refuse(Undo::UndoRefusalText(UndoRefusal::NothingToUndo));
  // A lifted screw goes back down first: the undo is about the moves made.
  if (auto* input = eng::FindObjectOfType<Inputts::InputHandler>()) input->ActiveScrewReturnToSlot();
  // Asked after the lifted screw is down and before the charge, since nothing here gives coins
  // back.
  if (const UndoRefusal refusal = history->CanUndo(); refusal != UndoRefusal::None)
    return refuse(Undo::UndoRefusalText(refusal));
  const ChargeResult paid = charge.Charge();
  if (paid == ChargeResult::Short || paid == ChargeResult::NoCoins) return refuse(ChargeRefusalText(paid));
  history->UndoLast();
  // Counts from 1 because one move is already taken back: a count of 3 tries two more. The history
  // is asked again before each, as every undo changes the board, and none of them is charged.
  for (int more = 1; more < count && history->CanUndo() == UndoRefusal::None; ++more) history->UndoLast();
  ShowPrice();
  // The message stays empty when the undo was not paid for with coins.
  return {true, paid == ChargeResult::Paid ? charge.PriceText() : ""};
}

}  // namespace VelkGames::Tavron::Help
