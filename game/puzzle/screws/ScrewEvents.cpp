/*
 * Fills each event's references before Send, so a handler reading screw() or slot() finds them
 * set, or null once that object is gone.
 */
#include "game/puzzle/screws/ScrewEvents.h"

#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron::Screws {

void ScrewReturnSlotEvent::Create(Screw* screw) {
  auto made = std::make_shared<ScrewReturnSlotEvent>();
  made->screw_ = screw;
  made->Send();
}

void ScrewSetToSlotEvent::Create(Slot* slot, Screw* screw) {
  auto made = std::make_shared<ScrewSetToSlotEvent>();
  made->slot_ = slot;
  made->screw_ = screw;
  made->Send();
}

}  // namespace VelkGames::Tavron::Screws
