#pragma once
// A backend without a window: a deterministic clock that advances a fixed time per frame,
// and queues through which tests, the bot and the tools inject touches and app notices.
#include <functional>
#include <vector>

#include "engine/core/Backend.h"

namespace eng {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}

  double RealTime() override { return now_; }
  void PollEvents(Engine& engine, std::vector<InputEvent>& input) override;
  void Draw(Engine& engine) override;
  void EndFrame(Engine& /*engine*/) override { now_ += frameSeconds_; }

  void setFrameSeconds(double seconds) { frameSeconds_ = seconds; }
  double frameSeconds() const { return frameSeconds_; }
  // Moves the clock on without a frame (a long hitch, or time spent in the background).
  void AdvanceClock(double seconds) { now_ += seconds; }

  // Delivered at the next frame's input phase, in order.
  void Inject(const InputEvent& event) { queued_.push_back(event); }
  void InjectPause(bool paused) { notices_.push_back(paused ? Notice::Pause : Notice::Resume); }
  void InjectQuitRequest() { notices_.push_back(Notice::Quit); }

  // Called at the draw phase of each frame (the tools' renderer hangs here).
  void SetDrawCallback(std::function<void(Engine&)> callback) { draw_ = std::move(callback); }

 private:
  enum class Notice { Pause, Resume, Quit };
  double frameSeconds_;
  double now_ = 0;
  std::vector<InputEvent> queued_;
  std::vector<Notice> notices_;
  std::function<void(Engine&)> draw_;
};

}  // namespace eng
