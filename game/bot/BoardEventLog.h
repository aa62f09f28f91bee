#pragma once
// The puzzle's events on the bus, as they happen, with the names the level file gave the
// screws, holes and plates: a screw lifts, is driven into a hole, goes back down, is held
// back by its rope, a plate leaves the board.
#include <functional>
#include <string>
#include <vector>

#include "game/puzzle/blocks/BlockOutEvent.h"
#include "game/puzzle/screws/ScrewEvents.h"

namespace VelkGames::Tavron::Bot {

struct BoardEvent {
  enum class Kind { Up, Set, Return, RopeBack, BlockOut };
  Kind kind = Kind::Up;
  double time = 0;    // game time since play began
  std::string screw;  // up, set, return, rope-back
  std::string hole;   // set: the new hole; return: the screw's own; rope-back: the one refused
  std::string plate;  // block out
};

const char* BoardEventKindName(BoardEvent::Kind kind);

class BoardEventLog {
 public:
  // `clock` gives the time stamped on each event.
  explicit BoardEventLog(std::function<double()> clock);
  ~BoardEventLog();
  BoardEventLog(const BoardEventLog&) = delete;
  BoardEventLog& operator=(const BoardEventLog&) = delete;

  const std::vector<BoardEvent>& events() const { return events_; }
  // The up event carries no screw; the session names it once the tap is over.
  void NameLastLift(const std::string& screw);
  void AddRopeBack(const std::string& screw, const std::string& refusedHole);

 private:
  void OnScrewUpEvent(const Screws::ScrewUpEvent& e);
  void OnScrewSetToSlotEvent(const Screws::ScrewSetToSlotEvent& e);
  void OnScrewReturnSlotEvent(const Screws::ScrewReturnSlotEvent& e);
  void OnBlockOutEvent(const Blocks::BlockOutEvent& e);
  void Add(BoardEvent event);

  std::function<double()> clock_;
  std::vector<BoardEvent> events_;
};

}  // namespace VelkGames::Tavron::Bot
