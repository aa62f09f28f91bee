/*
 * Passes static calls to one runner shared by the whole process.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/routine/RoutineRunner.h"

namespace eng {

namespace {

// Built on first use; at exit its StopAll does nothing if the table went first.
RoutineRunner& SchedulerRunner() {
  static RoutineRunner runner;
  return runner;
}

}  // namespace

RoutineHandle RoutineScheduler::Run(Routine routine) { return SchedulerRunner().Start(std::move(routine)); }
void RoutineScheduler::Stop(const RoutineHandle& handle) { SchedulerRunner().Stop(handle); }
void RoutineScheduler::StopAll() { SchedulerRunner().StopAll(); }
int RoutineScheduler::Count() { return SchedulerRunner().Count(); }

}  // namespace eng
