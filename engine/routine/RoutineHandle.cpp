/*
 * Looks the handle's strand up by slot and generation; without a table nothing runs.
 */
#include "engine/routine/RoutineHandle.h"

#include "engine/routine/detail/StrandTable.h"

namespace eng {

bool RoutineHandle::IsRunning() const {
  const detail::StrandTable* table = detail::StrandTable::Instance();
  return table && table->IsRoutineRunning(strand_);
}

}  // namespace eng
