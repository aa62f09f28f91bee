#pragma once
// A routine is a coroutine that waits for frames, seconds or conditions:
//
//   Routine Fade(Image& image) {
//     for (float t = 0; t < 1; t += Time::deltaTime()) { image.alpha = t; co_await NextFrame{}; }
//   }
//   runner.Start(Fade(image));
//
// A Routine object owns its coroutine until it is started on a runner (or the scheduler) or
// awaited from another routine; destroying an unstarted Routine frees it. Awaiting a routine
// runs it at once up to its first wait, and the awaiting routine carries on when it ends;
// stopping the outer routine destroys the inner one with it.
#include <coroutine>
#include <utility>

#include "engine/routine/detail/StrandPromise.h"
#include "engine/routine/detail/UncaughtException.h"

namespace eng {

class Routine;

namespace detail {

class RoutinePromise : public StrandPromise {
 public:
  Routine get_return_object() noexcept;
  std::suspend_always initial_suspend() const noexcept { return {}; }
  ResumeParent final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() const noexcept { ReportUncaughtException("A routine"); }
};

}  // namespace detail

class [[nodiscard]] Routine {
 public:
  using promise_type = detail::RoutinePromise;
  using Frame = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      frame_ = std::exchange(other.frame_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  // False once moved from, started or awaited.
  explicit operator bool() const noexcept { return static_cast<bool>(frame_); }

  class NestedAwaiter;
  NestedAwaiter operator co_await() && noexcept;

 private:
  friend class detail::RoutinePromise;
  friend class RoutineRunner;
  // Hands the coroutine to the runner that starts it.
  Frame TakeFrame() noexcept { return std::exchange(frame_, nullptr); }

  explicit Routine(Frame frame) noexcept : frame_(frame) {}
  void Destroy() noexcept {
    if (frame_) std::exchange(frame_, nullptr).destroy();
  }

  Frame frame_;
};

// `co_await Child();` inside a routine or a task: the child joins the awaiting strand.
class Routine::NestedAwaiter {
 public:
  explicit NestedAwaiter(Routine child) noexcept : child_(std::move(child)) {}

  bool await_ready() const noexcept {
    if (!child_) detail::ReportRoutineMisuse("co_await of an empty Routine (moved from or already started) was skipped");
    return !child_;
  }
  template <detail::StrandCoroutine P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    detail::RoutinePromise& child = child_.frame_.promise();
    child.SetStrand(parent.promise().strand());
    child.SetContinuation(parent);
    return child_.frame_;
  }
  void await_resume() const noexcept {}

 private:
  Routine child_;  // kept in the parent's frame while it waits, so the parent owns the child
};

inline Routine::NestedAwaiter Routine::operator co_await() && noexcept {
  return NestedAwaiter(std::move(*this));
}

inline Routine detail::RoutinePromise::get_return_object() noexcept {
  return Routine(Routine::Frame::from_promise(*this));
}

}  // namespace eng

// One include gives game code the whole routine toolkit.
#include "engine/routine/Awaitables.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineWorld.h"
#include "engine/routine/Task.h"
