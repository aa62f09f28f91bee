/*
 * Forwards the frame loop's ticks to the strand table while it exists.
 */
#include "engine/routine/RoutineWorld.h"

#include "engine/routine/detail/StrandTable.h"

namespace eng {

void RoutineWorld::TickFrame() {
  if (detail::StrandTable* table = detail::StrandTable::Instance()) table->TickFrame();
}

// Also advances a count that lets NextFrame waits end while Time::frameCount stands still.
void RoutineWorld::TickEndOfFrame() {
  if (detail::StrandTable* table = detail::StrandTable::Instance()) table->TickEndOfFrame();
}

void RoutineWorld::ResetForTests() {
  if (detail::StrandTable* table = detail::StrandTable::Instance()) table->StopEverything();
}

}  // namespace eng
