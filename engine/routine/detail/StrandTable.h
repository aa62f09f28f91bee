#pragma once
// The process-wide table of running strands (routines and tasks) and the two queues the
// frame loop works through: strands waiting in the routine phase and strands waiting for
// the end of the frame. Runners, the scheduler and tasks all keep their strands here, so a
// handle stays meaningful after its owner is gone and only strands with work are visited.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "engine/routine/CancellationToken.h"
#include "engine/routine/detail/StrandPromise.h"
#include "engine/routine/detail/StrandRef.h"
#include "engine/routine/detail/Wait.h"

namespace eng {
class RoutineRunner;
}

namespace eng::detail {

enum class TaskStatus : std::uint8_t { Running, Completed, Canceled, Faulted };

class StrandTable {
 public:
  // Null once static destruction at exit has torn the table down.
  static StrandTable* Instance() noexcept;

  StrandTable() = default;
  StrandTable(const StrandTable&) = delete;
  StrandTable& operator=(const StrandTable&) = delete;
  ~StrandTable();

  // Routines: owned by a runner, freed when they finish or are stopped.
  StrandRef StartRoutine(std::coroutine_handle<> root, StrandPromise& promise, RoutineRunner& owner);
  bool IsRoutineRunning(StrandRef ref) const;
  void StopRoutine(StrandRef ref, const RoutineRunner& owner);
  void StopAllOf(RoutineRunner& owner);

  // Tasks: owned by their Task object; the slot outlives completion so the result stays readable.
  StrandRef AddTask(std::coroutine_handle<> root, StrandPromise& promise, const CancellationToken& token);
  void SetTaskStatus(std::uint32_t index, TaskStatus status);
  std::optional<TaskStatus> TaskStatusOf(StrandRef ref) const;
  std::coroutine_handle<> CompletedTaskFrame(StrandRef ref) const;
  void ReleaseTask(StrandRef ref);

  // Called by awaitables from inside the strand's current coroutine.
  void Suspend(std::uint32_t index, std::coroutine_handle<> leaf, const Wait& wait);
  void RethrowWaitError(std::uint32_t index);

  void TickFrame();
  void TickEndOfFrame();
  void StopEverything();

 private:
  enum class Use : std::uint8_t { Free, Routine, Task };

  struct Slot {
    std::coroutine_handle<> root;  // owned: destroying it destroys every nested routine
    std::coroutine_handle<> leaf;  // the innermost coroutine, resumed when the wait ends
    Wait wait;
    std::exception_ptr waitError;  // thrown by a wait condition, rethrown inside the strand
    const CancellationToken* token = nullptr;  // lives in the task's promise
    RoutineRunner* owner = nullptr;
    std::uint32_t prevOfOwner = kNoStrand;
    std::uint32_t nextOfOwner = kNoStrand;
    std::uint32_t nextFree = kNoStrand;
    std::uint32_t generation = 0;
    Use use = Use::Free;
    TaskStatus status = TaskStatus::Running;
    bool executing = false;  // its code is on the stack: its frame must not be destroyed yet
    bool stopped = false;    // stopped while executing; destroyed when control comes back
  };

  std::uint32_t Allocate(Use use, std::coroutine_handle<> root);
  bool IsLive(StrandRef ref) const;
  bool IsLiveAs(StrandRef ref, Use use) const;
  StrandRef RefOf(std::uint32_t index) const { return {index, slots_[index].generation}; }

  void Resume(std::uint32_t index);
  bool IsDueInFramePhase(std::uint32_t index);
  bool CheckCondition(std::uint32_t index, const std::function<bool()>* condition, bool wanted);
  bool FramePassedSince(const Wait& wait) const;
  bool HasTaskEnded(StrandRef task) const;
  // Clears the executing mark; true when the strand ended and its slot was freed.
  bool EndExecution(std::uint32_t index);
  bool CancelIfRequested(std::uint32_t index);

  void Kill(std::uint32_t index);
  void DestroyAndFree(std::uint32_t index);
  void Link(std::uint32_t index, RoutineRunner& owner);
  void Unlink(std::uint32_t index);

  std::vector<Slot> slots_;
  std::uint32_t firstFree_ = kNoStrand;
  std::vector<StrandRef> frameQueue_;
  std::vector<StrandRef> endOfFrameQueue_;
  std::vector<StrandRef> visiting_;  // the queue being worked through; reused so ticks do not allocate
  std::uint64_t endOfFramesDone_ = 0;

  static inline bool destroyed_ = false;
};

// Suspends the calling strand on `wait`; used by every awaitable's await_suspend.
template <StrandCoroutine P>
void SuspendOn(std::coroutine_handle<P> self, const Wait& wait) {
  if (StrandTable* table = StrandTable::Instance()) table->Suspend(self.promise().strand(), self, wait);
}

}  // namespace eng::detail
