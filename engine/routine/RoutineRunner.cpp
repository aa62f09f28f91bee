/*
 * Forwards starts and stops to the strand table, which edits this runner's list and count.
 */
#include "engine/routine/RoutineRunner.h"

#include "engine/routine/detail/StrandTable.h"

namespace eng {

// Slots hold a raw pointer to their runner, so they must be unlinked before it goes.
RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineHandle RoutineRunner::Start(Routine routine) {
  if (!routine) {
    detail::ReportRoutineMisuse("Start was given an empty Routine (moved from or already started)");
    return {};
  }
  detail::StrandTable* table = detail::StrandTable::Instance();
  if (!table) return {};  // static destruction at exit: the Routine frees its frame
  // From here the table owns the frame, and the Routine's destructor finds nothing to free.
  Routine::Frame frame = routine.TakeFrame();
  return RoutineHandle(table->StartRoutine(frame, frame.promise(), *this));
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
  if (detail::StrandTable* table = detail::StrandTable::Instance()) table->StopRoutine(handle.strand_, *this);
}

void RoutineRunner::StopAll() {
  if (detail::StrandTable* table = detail::StrandTable::Instance()) table->StopAllOf(*this);
}

}  // namespace eng
