/*
 * Turns puzzle events from the bus into a growing list of BoardEvent entries, each stamped by the
 * clock as it is added. Lifts and rope-backs need help from the owner: a lift is logged without a
 * name and filled in by NameLastLift, and a rope-back arrives by a direct call to AddRopeBack.
 */
#include "game/bot/BoardEventLog.h"

#include "game/bot/BoardProbe.h"
#include "game/framework/events/EventManager.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron::Bot {

using Systems::EventSystem::EventManager;

const char* BoardEventKindName(BoardEvent::Kind kind) {
  switch (kind) {
    case BoardEvent::Kind::Up: return "up";
    case BoardEvent::Kind::Set: return "set";
    case BoardEvent::Kind::Return: return "return";
    case BoardEvent::Kind::RopeBack: return "rope-back";
    case BoardEvent::Kind::BlockOut: return "block-out";
  }
  return "?";
}

// The clock is stored before the handlers are registered, because every handler ends in Add, which
// calls it.
BoardEventLog::BoardEventLog(std::function<double()> clock) : clock_(std::move(clock)) {
  EventManager::RegisterHandler<Screws::ScrewUpEvent, &BoardEventLog::OnScrewUpEvent>(this);
  EventManager::RegisterHandler<Screws::ScrewSetToSlotEvent, &BoardEventLog::OnScrewSetToSlotEvent>(this);
  EventManager::RegisterHandler<Screws::ScrewReturnSlotEvent, &BoardEventLog::OnScrewReturnSlotEvent>(this);
  EventManager::RegisterHandler<Blocks::BlockOutEvent, &BoardEventLog::OnBlockOutEvent>(this);
}

// Each registration in the constructor is undone here, so a new handler needs a line in both
// places.
BoardEventLog::~BoardEventLog() {
  EventManager::UnregisterHandler<Screws::ScrewUpEvent, &BoardEventLog::OnScrewUpEvent>(this);
  EventManager::UnregisterHandler<Screws::ScrewSetToSlotEvent, &BoardEventLog::OnScrewSetToSlotEvent>(this);
  EventManager::UnregisterHandler<Screws::ScrewReturnSlotEvent, &BoardEventLog::OnScrewReturnSlotEvent>(this);
  EventManager::UnregisterHandler<Blocks::BlockOutEvent, &BoardEventLog::OnBlockOutEvent>(this);
}

// The 0 that callers pass as the time is only a placeholder, overwritten here.
void BoardEventLog::Add(BoardEvent event) {
  event.time = clock_();
  events_.push_back(std::move(event));
}

// The search runs from the newest entry and stops at the first lift, named or not. With up, set in
// the list, the up entry gets the name; if the newest lift has one already, nothing changes and
// older lifts stay as they are.
void BoardEventLog::NameLastLift(const std::string& screw) {
  for (auto it = events_.rbegin(); it != events_.rend(); ++it)
    if (it->kind == BoardEvent::Kind::Up) {
      if (it->screw.empty()) it->screw = screw;
      return;
    }
}

void BoardEventLog::AddRopeBack(const std::string& screw, const std::string& refusedHole) {
  Add({BoardEvent::Kind::RopeBack, 0, screw, refusedHole, {}});
}

void BoardEventLog::OnScrewUpEvent(const Screws::ScrewUpEvent&) { Add({BoardEvent::Kind::Up, 0, {}, {}, {}}); }

void BoardEventLog::OnScrewSetToSlotEvent(const Screws::ScrewSetToSlotEvent& e) {
  Add({BoardEvent::Kind::Set, 0, BoardProbe::NameOf(e.screw()), BoardProbe::NameOf(e.slot()), {}});
}

void BoardEventLog::OnScrewReturnSlotEvent(const Screws::ScrewReturnSlotEvent& e) {
  const Screws::Screw* screw = e.screw();
  // The hole is read from the screw while the event is handled; a null screw gives two empty
  // names.
  Add({BoardEvent::Kind::Return, 0, BoardProbe::NameOf(screw), BoardProbe::NameOf(screw ? screw->Slot() : nullptr), {}});
}

void BoardEventLog::OnBlockOutEvent(const Blocks::BlockOutEvent& e) {
  Add({BoardEvent::Kind::BlockOut, 0, {}, {}, e.Block() ? e.Block()->gameObject()->name() : std::string()});
}

}  // namespace VelkGames::Tavron::Bot
