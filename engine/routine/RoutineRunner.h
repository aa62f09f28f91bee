#pragma once
// Owns the routines started on it: each component has one, and the object model stops it
// when the component is disabled or destroyed. Stopping or destroying a runner from inside
// one of its own routines is safe; the running routine's frame is freed once it yields.
#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/detail/StrandRef.h"

namespace eng {

namespace detail {
class StrandTable;
}

class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  // Runs the routine at once up to its first wait; the handle reads as not running if it
  // finished right away. An empty routine is reported and gives an empty handle.
  RoutineHandle Start(Routine routine);
  // Stops one of this runner's routines; handles of other runners' routines are ignored.
  void Stop(const RoutineHandle& handle);
  void StopAll();
  int Count() const { return count_; }

 private:
  // The runner's routines form a list threaded through the strand table's slots.
  friend class detail::StrandTable;
  std::uint32_t head_ = detail::kNoStrand;
  std::uint32_t tail_ = detail::kNoStrand;
  int count_ = 0;
};

}  // namespace eng
