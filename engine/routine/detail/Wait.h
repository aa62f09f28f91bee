#pragma once
// What a suspended strand is waiting for. The frame loop reads it once per phase.
#include <cstdint>
#include <functional>

#include "engine/routine/detail/StrandRef.h"

namespace eng::detail {

enum class WaitKind : std::uint8_t {
  None,
  NextFrame,
  EndOfFrame,
  GameTime,
  RealTime,
  Until,
  While,
  Task,
};

struct Wait {
  WaitKind kind = WaitKind::None;
  double target = 0;  // the clock reading that ends a GameTime or RealTime wait
  // Lives in the awaiting coroutine's frame, which outlasts the wait.
  const std::function<bool()>* condition = nullptr;
  StrandRef task;
  // Filled in by the strand table when the strand suspends.
  long long frameAtSuspend = 0;
  std::uint64_t endOfFramesAtSuspend = 0;

  static Wait Of(WaitKind kind) {
    Wait wait;
    wait.kind = kind;
    return wait;
  }
  static Wait Clock(WaitKind kind, double target) {
    Wait wait = Of(kind);
    wait.target = target;
    return wait;
  }
  static Wait Condition(WaitKind kind, const std::function<bool()>* condition) {
    Wait wait = Of(kind);
    wait.condition = condition;
    return wait;
  }
  static Wait ForTask(StrandRef task) {
    Wait wait = Of(WaitKind::Task);
    wait.task = task;
    return wait;
  }
};

}  // namespace eng::detail
