#pragma once
// A coroutine with a result, for code that needs one (loads, event waits):
//
//   Task<int> CountCoins(CancellationToken token) { co_await Seconds{1}; co_return 3; }
//
// A task starts at once and runs up to its first wait; its waits are checked once per frame
// like a routine's. `co_await task` from a routine or another task gives a std::optional of
// the result: empty when the task was cancelled or failed. A task that takes a
// CancellationToken among its parameters ends as cancelled at its next wait once the token
// is cancelled, or does not start at all if it already is; no exception is involved. The
// token parameter may stay unnamed when the body does not look at it itself.
// Task objects are move-only and own their coroutine: destroying one stops it.
#include <coroutine>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/routine/CancellationToken.h"
#include "engine/routine/detail/StrandPromise.h"
#include "engine/routine/detail/StrandTable.h"
#include "engine/routine/detail/UncaughtException.h"
#include "engine/routine/detail/Wait.h"

namespace eng {

template <class T>
class Task;

namespace detail {

// The first CancellationToken among a coroutine's parameters, or a token never cancelled.
inline CancellationToken TokenAmong() { return {}; }
template <class First, class... Rest>
CancellationToken TokenAmong(const First& first, const Rest&... rest) {
  if constexpr (std::is_same_v<First, CancellationToken>) {
    return first;
  } else {
    return TokenAmong(rest...);
  }
}

class TaskPromiseBase : public StrandPromise {
 public:
  TaskPromiseBase() = default;
  // The compiler hands the promise the coroutine's parameters; it keeps the token among them.
  template <class First, class... Rest>
  explicit TaskPromiseBase(const First& first, const Rest&... rest) : token_(TokenAmong(first, rest...)) {}

  struct StartUnlessCanceled {
    TaskPromiseBase& promise;
    bool await_ready() const noexcept { return !promise.token_.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<>) const noexcept { promise.SetStatus(TaskStatus::Canceled); }
    void await_resume() const noexcept {}
  };
  struct Finish {
    TaskPromiseBase& promise;
    bool await_ready() const noexcept { return false; }
    // Stays suspended: the frame keeps the result until the Task object goes.
    void await_suspend(std::coroutine_handle<>) const noexcept {
      promise.SetStatus(promise.faulted_ ? TaskStatus::Faulted : TaskStatus::Completed);
    }
    void await_resume() const noexcept {}
  };

  StartUnlessCanceled initial_suspend() noexcept { return {*this}; }
  Finish final_suspend() noexcept { return {*this}; }
  void unhandled_exception() noexcept {
    ReportUncaughtException("A task");
    faulted_ = true;
  }

 protected:
  StrandRef Register(std::coroutine_handle<> frame) {
    StrandTable* table = StrandTable::Instance();
    return table ? table->AddTask(frame, *this, token_) : StrandRef{};
  }

 private:
  void SetStatus(TaskStatus status) const {
    if (StrandTable* table = StrandTable::Instance()) table->SetTaskStatus(strand(), status);
  }

  CancellationToken token_;
  bool faulted_ = false;
};

template <class T>
class TaskPromise : public TaskPromiseBase {
 public:
  using TaskPromiseBase::TaskPromiseBase;

  Task<T> get_return_object() {
    return Task<T>(Register(std::coroutine_handle<TaskPromise>::from_promise(*this)));
  }
  template <class U = T>
  void return_value(U&& value) {
    result_.emplace(std::forward<U>(value));
  }
  std::optional<T>& result() noexcept { return result_; }

 private:
  std::optional<T> result_;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
 public:
  using TaskPromiseBase::TaskPromiseBase;

  inline Task<void> get_return_object();
  void return_void() const noexcept {}
};

inline std::optional<TaskStatus> StatusOf(StrandRef task) {
  const StrandTable* table = StrandTable::Instance();
  return table ? table->TaskStatusOf(task) : std::nullopt;
}

inline bool HasEnded(StrandRef task) {
  const std::optional<TaskStatus> status = StatusOf(task);
  return !status || *status != TaskStatus::Running;
}

// The completed task's result slot, or null when it was cancelled, failed or is gone.
template <class T>
std::optional<T>* CompletedResult(StrandRef task) {
  const StrandTable* table = StrandTable::Instance();
  const std::coroutine_handle<> frame = table ? table->CompletedTaskFrame(task) : nullptr;
  if (!frame) return nullptr;
  return &std::coroutine_handle<TaskPromise<T>>::from_address(frame.address()).promise().result();
}

template <class T, bool MoveResult>
struct TaskAwaiter {
  StrandRef task;

  bool await_ready() const { return HasEnded(task); }
  template <StrandCoroutine P>
  void await_suspend(std::coroutine_handle<P> self) const {
    SuspendOn(self, Wait::ForTask(task));
  }
  auto await_resume() const {
    if constexpr (std::is_void_v<T>) {
      return;
    } else {
      std::optional<T>* result = CompletedResult<T>(task);
      if (!result) return std::optional<T>{};
      if constexpr (MoveResult) {
        return std::move(*result);
      } else {
        return std::optional<T>(*result);
      }
    }
  }
};

// What Task<T> and Task<void> share: ownership of the strand and its status.
class TaskBase {
 public:
  TaskBase(TaskBase&& other) noexcept : task_(std::exchange(other.task_, StrandRef{})) {}
  TaskBase& operator=(TaskBase&& other) noexcept {
    if (this != &other) {
      Release();
      task_ = std::exchange(other.task_, StrandRef{});
    }
    return *this;
  }
  TaskBase(const TaskBase&) = delete;
  TaskBase& operator=(const TaskBase&) = delete;

  bool IsRunning() const { return StatusOf(task_) == TaskStatus::Running; }
  bool IsCompleted() const { return StatusOf(task_) == TaskStatus::Completed; }
  // A task torn down by RoutineWorld::ResetForTests counts as cancelled too.
  bool IsCanceled() const {
    const std::optional<TaskStatus> status = StatusOf(task_);
    return status ? *status == TaskStatus::Canceled : task_.index != kNoStrand;
  }
  // Ended by an exception, which was reported.
  bool IsFaulted() const { return StatusOf(task_) == TaskStatus::Faulted; }

 protected:
  TaskBase() = default;
  explicit TaskBase(StrandRef task) noexcept : task_(task) {}
  ~TaskBase() { Release(); }

  StrandRef task_;

 private:
  void Release() noexcept {
    if (StrandTable* table = StrandTable::Instance()) table->ReleaseTask(std::exchange(task_, StrandRef{}));
  }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task : public detail::TaskBase {
 public:
  using promise_type = detail::TaskPromise<T>;

  Task() = default;  // no task: neither completed nor cancelled

  // The value the task returned; empty until it completes, and when cancelled or failed.
  const std::optional<T>& Result() const {
    static const std::optional<T> kNone;
    const std::optional<T>* result = detail::CompletedResult<T>(task_);
    return result ? *result : kNone;
  }

  detail::TaskAwaiter<T, false> operator co_await() const& noexcept { return {task_}; }
  detail::TaskAwaiter<T, true> operator co_await() && noexcept { return {task_}; }

 private:
  friend promise_type;
  explicit Task(detail::StrandRef task) noexcept : TaskBase(task) {}
};

template <>
class [[nodiscard]] Task<void> : public detail::TaskBase {
 public:
  using promise_type = detail::TaskPromise<void>;

  Task() = default;

  // Awaiting code that needs to tell a cancelled task from a finished one keeps the Task
  // and asks IsCanceled() afterwards.
  detail::TaskAwaiter<void, false> operator co_await() const noexcept { return {task_}; }

 private:
  friend promise_type;
  explicit Task(detail::StrandRef task) noexcept : TaskBase(task) {}
};

inline Task<void> detail::TaskPromise<void>::get_return_object() {
  return Task<void>(Register(std::coroutine_handle<TaskPromise>::from_promise(*this)));
}

}  // namespace eng
