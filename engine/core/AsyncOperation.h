#pragma once
// A load or unload that finishes over frames; routines poll isDone once per frame.
#include <functional>
#include <vector>

namespace eng {

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return progress_; }
  // Called when the operation finishes (at once if it has).
  void OnCompleted(std::function<void()> callback) {
    if (done_) callback();
    else completed_.push_back(std::move(callback));
  }

 private:
  friend class SceneManager;
  void Finish() {
    done_ = true;
    progress_ = 1.0f;
    auto callbacks = std::move(completed_);
    for (auto& c : callbacks) c();
  }
  bool done_ = false;
  float progress_ = 0.0f;
  std::vector<std::function<void()>> completed_;
};

}  // namespace eng
