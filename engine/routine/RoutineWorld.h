#pragma once
// The frame loop's side of routines: TickFrame after Update resumes the routines whose
// frame, seconds or condition wait is over; TickEndOfFrame after drawing resumes the ones
// waiting for the end of the frame. Only routines and tasks that are waiting are visited.
// The ticks belong to the frame loop alone: calling them from inside a routine is not supported.
namespace eng {

class RoutineWorld {
 public:
  RoutineWorld() = delete;

  static void TickFrame();
  static void TickEndOfFrame();
  // Stops every routine and task in the process (runners and the scheduler end up empty);
  // for test fixtures, called between frames.
  static void ResetForTests();
};

}  // namespace eng
