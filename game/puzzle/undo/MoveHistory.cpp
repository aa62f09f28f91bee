#include "game/puzzle/undo/MoveHistory.h"

#include "game/framework/events/EventManager.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/ScrewEvents.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron::Undo {

using Systems::EventSystem::EventManager;

namespace {
std::string NameOf(const eng::Component* component) { return component ? component->gameObject()->name() : ""; }
}  // namespace

const char* UndoRefusalText(UndoRefusal refusal) {
  switch (refusal) {
    case UndoRefusal::None: return "";
    case UndoRefusal::NothingToUndo: return "No move to undo";
    case UndoRefusal::BoardMoving: return "Wait for the plates to stop";
    case UndoRefusal::HoleCovered: return "A plate lies over that hole";
    case UndoRefusal::BoardChanged: return "That move can no longer be undone";
  }
  return "";
}

void MoveHistory::Start() {
  // Every hole has taken its author's screw by now, and no tap has moved one yet.
  for (Screws::Screw* screw : gameObject()->GetComponentsInChildren<Screws::Screw>())
    seats.push_back({screw, screw->Slot()});
}

void MoveHistory::OnEnable() {
  EventManager::RegisterHandler<Screws::ScrewSetToSlotEvent, &MoveHistory::OnScrewSetToSlotEvent>(this);
}

void MoveHistory::OnDisable() {
  EventManager::UnregisterHandler<Screws::ScrewSetToSlotEvent, &MoveHistory::OnScrewSetToSlotEvent>(this);
}

MoveHistory::Seat* MoveHistory::SeatOf(const Screws::Screw* screw) {
  for (Seat& seat : seats)
    if (seat.screw.get() == screw) return &seat;
  return nullptr;
}

void MoveHistory::OnScrewSetToSlotEvent(const Screws::ScrewSetToSlotEvent& e) {
  Screws::Screw* screw = e.screw();
  Screws::Slot* to = e.slot();
  Seat* seat = SeatOf(screw);
  if (!seat || !to) return;  // another board's screw
  Screws::Slot* from = seat->hole.get();
  seat->hole = to;
  if (!from || from == to) return;
  done.push_back({screw, from, to});
  steps.push_back({NameOf(screw), NameOf(from), NameOf(to), false});
}

bool MoveHistory::BoardAtRest() const {
  for (Blocks::Block* block : gameObject()->GetComponentsInChildren<Blocks::Block>())
    if (block->Moving() && !block->Paused()) return false;
  return true;
}

UndoRefusal MoveHistory::CanUndo() const {
  if (done.empty()) return UndoRefusal::NothingToUndo;
  const Move& last = done.back();
  Screws::Screw* screw = last.screw.get();
  Screws::Slot* from = last.from.get();
  Screws::Slot* to = last.to.get();
  if (!screw || !from || !to || screw->Slot() != to || to->Screw() != screw) return UndoRefusal::BoardChanged;
  if (!BoardAtRest()) return UndoRefusal::BoardMoving;
  // The live test, not the last physics step's answer: the hole lost its screw this frame
  // when the move was that quick.
  if (!from->GetIsAvailable()) return UndoRefusal::HoleCovered;
  return UndoRefusal::None;
}

UndoRefusal MoveHistory::UndoLast() {
  const UndoRefusal refusal = CanUndo();
  if (refusal != UndoRefusal::None) return refusal;
  const Move last = done.back();
  done.pop_back();
  Screws::Screw* screw = last.screw.get();
  Screws::Slot* from = last.from.get();
  // The hole the move filled loses the screw as in any move: its plate hears of it at the
  // end of the frame, by which time the screw sits in its old hole again.
  screw->RemoveFromSlot();
  from->TakeScrewBack(screw);
  if (Seat* seat = SeatOf(screw)) seat->hole = from;
  steps.push_back({NameOf(screw), NameOf(from), NameOf(last.to.get()), true});
  return UndoRefusal::None;
}

}  // namespace VelkGames::Tavron::Undo
