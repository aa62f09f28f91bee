#include "engine/routine/detail/StrandTable.h"

#include <utility>

#include "engine/base/Time.h"
#include "engine/routine/RoutineRunner.h"

namespace eng::detail {

StrandTable* StrandTable::Instance() noexcept {
  if (destroyed_) return nullptr;
  static StrandTable table;
  return &table;
}

StrandTable::~StrandTable() {
  // Frames destroyed from here may hold tasks or runners whose destructors call back in;
  // with the table marked gone those calls do nothing, and this loop frees every slot.
  destroyed_ = true;
  StopEverything();
}

// ---- routines ----

StrandRef StrandTable::StartRoutine(std::coroutine_handle<> root, StrandPromise& promise,
                                    RoutineRunner& owner) {
  const std::uint32_t index = Allocate(Use::Routine, root);
  Link(index, owner);
  promise.SetStrand(index);
  const StrandRef ref = RefOf(index);
  Resume(index);  // games expect a routine to run up to its first wait at once
  return ref;
}

bool StrandTable::IsRoutineRunning(StrandRef ref) const { return IsLiveAs(ref, Use::Routine); }

void StrandTable::StopRoutine(StrandRef ref, const RoutineRunner& owner) {
  if (IsLiveAs(ref, Use::Routine) && slots_[ref.index].owner == &owner) Kill(ref.index);
}

void StrandTable::StopAllOf(RoutineRunner& owner) {
  // Destroying a frame can start routines on the same runner; keep going until it is empty.
  while (owner.head_ != kNoStrand) Kill(owner.head_);
}

// ---- tasks ----

StrandRef StrandTable::AddTask(std::coroutine_handle<> root, StrandPromise& promise,
                               const CancellationToken& token) {
  const std::uint32_t index = Allocate(Use::Task, root);
  slots_[index].token = &token;
  promise.SetStrand(index);
  return RefOf(index);
}

void StrandTable::SetTaskStatus(std::uint32_t index, TaskStatus status) {
  if (index < slots_.size() && slots_[index].use == Use::Task) slots_[index].status = status;
}

std::optional<TaskStatus> StrandTable::TaskStatusOf(StrandRef ref) const {
  if (!IsLiveAs(ref, Use::Task)) return std::nullopt;
  return slots_[ref.index].status;
}

std::coroutine_handle<> StrandTable::CompletedTaskFrame(StrandRef ref) const {
  if (!IsLiveAs(ref, Use::Task) || slots_[ref.index].status != TaskStatus::Completed) return {};
  return slots_[ref.index].root;
}

void StrandTable::ReleaseTask(StrandRef ref) {
  if (IsLiveAs(ref, Use::Task)) Kill(ref.index);
}

// ---- waits ----

void StrandTable::Suspend(std::uint32_t index, std::coroutine_handle<> leaf, const Wait& wait) {
  if (index >= slots_.size()) return;
  Slot& slot = slots_[index];
  if (slot.use == Use::Free || slot.stopped) return;  // a stopped strand is destroyed, not queued
  slot.leaf = leaf;
  // Field by field: a whole-struct copy of the caller's freshly written temporary stalls
  // on store forwarding, which was most of the cost of a resumption.
  slot.wait.kind = wait.kind;
  slot.wait.target = wait.target;
  slot.wait.condition = wait.condition;
  slot.wait.task = wait.task;
  slot.wait.frameAtSuspend = Time::frameCount();
  slot.wait.endOfFramesAtSuspend = endOfFramesDone_;
  auto& queue = wait.kind == WaitKind::EndOfFrame ? endOfFrameQueue_ : frameQueue_;
  queue.push_back(RefOf(index));
}

void StrandTable::RethrowWaitError(std::uint32_t index) {
  if (index >= slots_.size() || !slots_[index].waitError) return;
  std::rethrow_exception(std::exchange(slots_[index].waitError, nullptr));
}

// ---- the frame loop ----

void StrandTable::TickFrame() {
  // Strands that suspend while this runs go into the fresh queue, so none resumes twice.
  visiting_.swap(frameQueue_);
  for (const StrandRef ref : visiting_) {
    if (!IsLive(ref) || CancelIfRequested(ref.index)) continue;
    const bool due = IsDueInFramePhase(ref.index);
    if (!IsLive(ref)) continue;  // its wait condition stopped it
    if (due) {
      Resume(ref.index);
    } else {
      frameQueue_.push_back(ref);
    }
  }
  visiting_.clear();
}

void StrandTable::TickEndOfFrame() {
  visiting_.swap(endOfFrameQueue_);
  for (const StrandRef ref : visiting_) {
    if (!IsLive(ref) || CancelIfRequested(ref.index)) continue;
    Resume(ref.index);
  }
  visiting_.clear();
  ++endOfFramesDone_;
}

void StrandTable::StopEverything() {
  for (std::uint32_t index = 0; index < slots_.size(); ++index) {
    if (slots_[index].use != Use::Free && !slots_[index].stopped) Kill(index);
  }
  frameQueue_.clear();
  endOfFrameQueue_.clear();
}

// ---- internals ----

std::uint32_t StrandTable::Allocate(Use use, std::coroutine_handle<> root) {
  std::uint32_t index = firstFree_;
  if (index != kNoStrand) {
    firstFree_ = slots_[index].nextFree;
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.use = use;
  slot.root = root;
  slot.leaf = root;
  slot.nextFree = kNoStrand;
  return index;
}

bool StrandTable::IsLive(StrandRef ref) const {
  return ref.index < slots_.size() && slots_[ref.index].generation == ref.generation &&
         slots_[ref.index].use != Use::Free;
}

bool StrandTable::IsLiveAs(StrandRef ref, Use use) const {
  return IsLive(ref) && slots_[ref.index].use == use;
}

void StrandTable::Resume(std::uint32_t index) {
  slots_[index].executing = true;
  const std::coroutine_handle<> leaf = slots_[index].leaf;
  leaf.resume();
  EndExecution(index);  // `slots_` may have grown meanwhile: index again, keep no reference
}

bool StrandTable::IsDueInFramePhase(std::uint32_t index) {
  const Wait& wait = slots_[index].wait;
  switch (wait.kind) {
    case WaitKind::NextFrame:
      return FramePassedSince(wait);
    case WaitKind::GameTime:
      return FramePassedSince(wait) && Time::time() >= wait.target;
    case WaitKind::RealTime:
      return FramePassedSince(wait) && Time::realtimeSinceStartup() >= wait.target;
    case WaitKind::Until:
      return CheckCondition(index, wait.condition, true);
    case WaitKind::While:
      return CheckCondition(index, wait.condition, false);
    case WaitKind::Task:
      return HasTaskEnded(wait.task);
    case WaitKind::None:
    case WaitKind::EndOfFrame:
      break;
  }
  return true;  // never queued here; resuming is better than waiting forever
}

bool StrandTable::CheckCondition(std::uint32_t index, const std::function<bool()>* condition, bool wanted) {
  // The condition is game code: it may stop its own strand (the frame it lives in must
  // survive the call) or start routines (`slots_` may grow, so no reference is kept).
  slots_[index].executing = true;
  bool due = true;
  try {
    due = (*condition)() == wanted;
  } catch (...) {
    // Resume the strand and rethrow inside it, so its own handlers (or the uncaught report)
    // deal with it like any other exception from the routine's code.
    slots_[index].waitError = std::current_exception();
  }
  EndExecution(index);
  return due;
}

// The frame loop advances Time::frameCount before Update; a loop or test that only calls
// the ticks still moves on through the end-of-frame count.
bool StrandTable::FramePassedSince(const Wait& wait) const {
  return Time::frameCount() > wait.frameAtSuspend || endOfFramesDone_ > wait.endOfFramesAtSuspend;
}

bool StrandTable::HasTaskEnded(StrandRef task) const {
  const std::optional<TaskStatus> status = TaskStatusOf(task);
  return !status || *status != TaskStatus::Running;  // a destroyed task has ended too
}

bool StrandTable::EndExecution(std::uint32_t index) {
  Slot& slot = slots_[index];
  slot.executing = false;
  if (slot.stopped) {
    DestroyAndFree(index);
    return true;
  }
  if (slot.use == Use::Routine && slot.root.done()) {
    Unlink(index);
    DestroyAndFree(index);
    return true;
  }
  return false;
}

bool StrandTable::CancelIfRequested(std::uint32_t index) {
  Slot& slot = slots_[index];
  if (slot.use != Use::Task || !slot.token || !slot.token->IsCancellationRequested()) return false;
  // The slot stays with its Task object, which still reports the cancellation.
  const std::coroutine_handle<> frame = std::exchange(slot.root, nullptr);
  slot.leaf = nullptr;
  slot.token = nullptr;
  slot.status = TaskStatus::Canceled;
  frame.destroy();
  return true;
}

void StrandTable::Kill(std::uint32_t index) {
  Slot& slot = slots_[index];
  if (slot.owner) Unlink(index);
  if (slot.executing) {
    // Its code is still on the stack (it stopped itself, or its runner was destroyed from
    // inside it): handles go stale now, the frame goes when control returns to the table.
    slot.stopped = true;
    ++slot.generation;
    return;
  }
  DestroyAndFree(index);
}

void StrandTable::DestroyAndFree(std::uint32_t index) {
  Slot& slot = slots_[index];
  const std::coroutine_handle<> frame = slot.root;
  const std::uint32_t generation = slot.generation + 1;
  slot = Slot{};
  slot.generation = generation;
  slot.nextFree = firstFree_;
  firstFree_ = index;
  // Last: destructors of the frame's locals may call back into the table.
  if (frame) frame.destroy();
}

void StrandTable::Link(std::uint32_t index, RoutineRunner& owner) {
  Slot& slot = slots_[index];
  slot.owner = &owner;
  slot.prevOfOwner = owner.tail_;
  slot.nextOfOwner = kNoStrand;
  if (owner.tail_ != kNoStrand) {
    slots_[owner.tail_].nextOfOwner = index;
  } else {
    owner.head_ = index;
  }
  owner.tail_ = index;
  ++owner.count_;
}

void StrandTable::Unlink(std::uint32_t index) {
  Slot& slot = slots_[index];
  RoutineRunner& owner = *slot.owner;
  if (slot.prevOfOwner != kNoStrand) {
    slots_[slot.prevOfOwner].nextOfOwner = slot.nextOfOwner;
  } else {
    owner.head_ = slot.nextOfOwner;
  }
  if (slot.nextOfOwner != kNoStrand) {
    slots_[slot.nextOfOwner].prevOfOwner = slot.prevOfOwner;
  } else {
    owner.tail_ = slot.prevOfOwner;
  }
  --owner.count_;
  slot.owner = nullptr;
  slot.prevOfOwner = slot.nextOfOwner = kNoStrand;
}

}  // namespace eng::detail
