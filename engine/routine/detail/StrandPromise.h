#pragma once
// The part every routine and task promise shares: which strand the coroutine runs on, and
// who resumes when it finishes (the parent of a nested routine; nobody for a strand's root).
#include <concepts>
#include <coroutine>
#include <cstdint>

#include "engine/routine/detail/StrandRef.h"

namespace eng::detail {

class StrandPromise {
 public:
  std::uint32_t strand() const noexcept { return strand_; }
  void SetStrand(std::uint32_t strand) noexcept { strand_ = strand; }
  void SetContinuation(std::coroutine_handle<> parent) noexcept { continuation_ = parent; }

  // At the end of a nested routine the parent carries on in the same resumption.
  struct ResumeParent {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) const noexcept {
      std::coroutine_handle<> parent = self.promise().continuation_;
      return parent ? parent : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };

 private:
  std::uint32_t strand_ = kNoStrand;
  std::coroutine_handle<> continuation_;
};

// The awaitables of this module only work inside routines and tasks.
template <class P>
concept StrandCoroutine = std::derived_from<P, StrandPromise>;

}  // namespace eng::detail
