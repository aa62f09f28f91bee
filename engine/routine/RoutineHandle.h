#pragma once
// Names a started routine. A copyable value (slot and generation): once the routine ends,
// is stopped or its runner is destroyed, every copy reads as not running.
#include <cstdint>

#include "engine/routine/detail/StrandRef.h"

namespace eng {

class RoutineHandle {
 public:
  RoutineHandle() = default;  // names no routine

  bool IsRunning() const;

  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

 private:
  friend class RoutineRunner;
  explicit RoutineHandle(detail::StrandRef strand) : strand_(strand) {}

  detail::StrandRef strand_;
};

}  // namespace eng
