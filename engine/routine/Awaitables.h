#pragma once
// What a routine or a task can wait for. Frame-phase waits are looked at once per frame,
// in the routine phase after Update; EndOfFrame waits resume after drawing.
//
//   co_await NextFrame{};          a later frame's routine phase, never the current frame's
//   co_await EndOfFrame{};         this frame's end (the next frame's if already there)
//   co_await Seconds{0.5};         game time: scaled, frozen while the time scale is 0
//   co_await RealSeconds{0.2};     real time since start-up, ignores the time scale
//   co_await Until{[&] { return window.IsVisible(); }};
//   co_await While{[&] { return loading; }};
//
// A condition written inside the co_await may capture only what needs no destructor
// (references, pointers, weak handles, tween handles). GCC 12 destroys the temporaries of a
// co_await's operand twice, so a captured shared pointer or string would be released twice
// when the routine resumes. Name such a condition first and pass it in:
//
//   const auto answered = [operation] { return operation->done; };
//   co_await Until{answered};
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/base/Time.h"
#include "engine/routine/detail/StrandPromise.h"
#include "engine/routine/detail/StrandTable.h"
#include "engine/routine/detail/Wait.h"

namespace eng {

namespace detail {

// The shared shape of the waits that always suspend.
template <WaitKind Kind>
struct PhaseWait {
  bool await_ready() const noexcept { return false; }
  template <StrandCoroutine P>
  void await_suspend(std::coroutine_handle<P> self) const {
    SuspendOn(self, Wait::Of(Kind));
  }
  void await_resume() const noexcept {}
};

template <WaitKind Kind>
class ClockWait {
 public:
  explicit ClockWait(double seconds) : seconds_(seconds) {}

  bool await_ready() const {
    // A NaN wait would never end; name it instead of hanging the routine.
    if (std::isnan(seconds_)) throw std::invalid_argument("a wait of NaN seconds");
    return false;  // t <= 0 still waits for the next frame
  }
  template <StrandCoroutine P>
  void await_suspend(std::coroutine_handle<P> self) const {
    const double now = Kind == WaitKind::GameTime ? Time::time() : Time::realtimeSinceStartup();
    SuspendOn(self, Wait::Clock(Kind, now + seconds_));
  }
  void await_resume() const noexcept {}

 private:
  double seconds_;
};

// Until (resume when the condition holds) and While (resume when it stops holding). The
// condition is checked when awaited, then once per frame phase.
// True for a condition that may be handed over as a temporary: one whose double destruction
// (see the note at the top) would be harmless.
template <class F>
inline constexpr bool kTemporarySafeCondition =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

template <WaitKind Kind, bool Wanted>
class ConditionWait {
 public:
  explicit ConditionWait(std::function<bool()> condition) : condition_(std::move(condition)) {}

  bool await_ready() const {
    if (!condition_) throw std::invalid_argument("a wait with an empty condition");
    return condition_() == Wanted;
  }
  template <StrandCoroutine P>
  void await_suspend(std::coroutine_handle<P> self) {
    strand_ = self.promise().strand();
    SuspendOn(self, Wait::Condition(Kind, &condition_));
  }
  // A condition that threw while the frame loop checked it throws here, in the routine.
  void await_resume() const {
    if (strand_ == kNoStrand) return;
    if (StrandTable* table = StrandTable::Instance()) table->RethrowWaitError(strand_);
  }

 private:
  std::function<bool()> condition_;
  std::uint32_t strand_ = kNoStrand;
};

}  // namespace detail

struct NextFrame : detail::PhaseWait<detail::WaitKind::NextFrame> {};
struct EndOfFrame : detail::PhaseWait<detail::WaitKind::EndOfFrame> {};

struct Seconds : detail::ClockWait<detail::WaitKind::GameTime> {
  explicit Seconds(double seconds) : ClockWait(seconds) {}
};
struct RealSeconds : detail::ClockWait<detail::WaitKind::RealTime> {
  explicit RealSeconds(double seconds) : ClockWait(seconds) {}
};

struct Until : detail::ConditionWait<detail::WaitKind::Until, true> {
  template <class F>
  explicit Until(F&& condition) : ConditionWait(std::function<bool()>(std::forward<F>(condition))) {
    static_assert(detail::kTemporarySafeCondition<F>,
                  "a temporary condition that owns something (a shared pointer, a string, a std::function) "
                  "is destroyed twice by GCC 12 inside co_await: name it first, then pass it to Until");
  }
};
struct While : detail::ConditionWait<detail::WaitKind::While, false> {
  template <class F>
  explicit While(F&& condition) : ConditionWait(std::function<bool()>(std::forward<F>(condition))) {
    static_assert(detail::kTemporarySafeCondition<F>,
                  "a temporary condition that owns something (a shared pointer, a string, a std::function) "
                  "is destroyed twice by GCC 12 inside co_await: name it first, then pass it to While");
  }
};

}  // namespace eng
