#pragma once
// Routines that belong to no object (delayed state changes, coin flights, asset loads): they
// run until they end or are stopped, whatever happens to the scene.
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace eng {

class RoutineScheduler {
 public:
  RoutineScheduler() = delete;

  static RoutineHandle Run(Routine routine);
  static void Stop(const RoutineHandle& handle);
  static void StopAll();
  static int Count();
};

}  // namespace eng
