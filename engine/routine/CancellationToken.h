#pragma once
// Cooperative cancellation for tasks. A source hands out tokens; cancelling the source is
// seen by every token made from it. A task that takes a token among its parameters ends as
// cancelled at its next wait once the token is cancelled (no exception is thrown).
#include <memory>

namespace eng {

class CancellationToken {
 public:
  // A token that is never cancelled.
  CancellationToken() = default;

  bool IsCancellationRequested() const noexcept { return state_ && *state_; }
  bool CanBeCanceled() const noexcept { return state_ != nullptr; }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<const bool> state) : state_(std::move(state)) {}

  std::shared_ptr<const bool> state_;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource() : state_(std::make_shared<bool>(false)) {}
  // Copies share one cancellation. Declaring the copy keeps a "move" from leaving an empty
  // source behind: moving copies, so the old source still works.
  CancellationTokenSource(const CancellationTokenSource&) = default;
  CancellationTokenSource& operator=(const CancellationTokenSource&) = default;

  CancellationToken Token() const { return CancellationToken(state_); }
  void Cancel() noexcept { *state_ = true; }
  bool IsCancellationRequested() const noexcept { return *state_; }

 private:
  std::shared_ptr<bool> state_;
};

}  // namespace eng
