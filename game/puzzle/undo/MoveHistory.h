#pragma once
// The board's memory of the player's screw moves, and the one way to take them back: the
// last move first, the screw lifted out of the hole it went into and set down again in the
// hole it came from. It sits on the board's root and dies with the board.
//
// What a move set going stays gone: a plate released by it keeps sliding or has left, and
// broken ice stays broken. A plate that has left has been counted by the outcome watcher and
// heard by the sounds and the coin reward; bringing it back would take all of that back too.
// A screw that comes back is not a placement, so it breaks no ice.
//
// A move is taken back only when the board is at rest (no plate sliding freely) and the old
// hole can take a screw by the board's own test: a plate lying across it refuses the undo.
// So an undo never puts a screw under a plate, and every screw stays in exactly one hole.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace VelkGames::Tavron::Screws {
class Screw;
class Slot;
class ScrewSetToSlotEvent;
}  // namespace VelkGames::Tavron::Screws

namespace VelkGames::Tavron::Undo {

// One step of play by the names the level file gave the holes and the screw: a move, or the
// taking back of the move `from` → `to` (the screw went back from `to` to `from`).
struct HistoryStep {
  std::string screw;
  std::string from;
  std::string to;
  bool undo = false;
  bool operator==(const HistoryStep&) const = default;
};

enum class UndoRefusal {
  None,           // it can be (or was) taken back
  NothingToUndo,  // no move left to take back
  BoardMoving,    // a plate is still sliding
  HoleCovered,    // a plate lies across the hole the screw came from
  BoardChanged,   // the screw is no longer where the move left it (or is gone)
};
// A short sentence for the player, for example "A plate lies over that hole".
const char* UndoRefusalText(UndoRefusal refusal);

class MoveHistory : public eng::Component {
 public:
  // Moves that could still be taken back, newest last.
  int MovesToUndo() const { return static_cast<int>(done.size()); }
  // Every move and every undo since the level started, in order.
  const std::vector<HistoryStep>& Steps() const { return steps; }

  UndoRefusal CanUndo() const;
  // No plate slides freely (one waiting behind an obstacle is at rest).
  bool BoardAtRest() const;
  // Takes the last move back when CanUndo() allows it; returns why not otherwise.
  UndoRefusal UndoLast();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Move {
    eng::Ref<Screws::Screw> screw;
    eng::Ref<Screws::Slot> from, to;
  };
  struct Seat {
    eng::Ref<Screws::Screw> screw;
    eng::Ref<Screws::Slot> hole;
  };
  void OnScrewSetToSlotEvent(const Screws::ScrewSetToSlotEvent& e);
  Seat* SeatOf(const Screws::Screw* screw);

  std::vector<Seat> seats;  // where each of this board's screws was last seen
  std::vector<Move> done;
  std::vector<HistoryStep> steps;
};

}  // namespace VelkGames::Tavron::Undo
