#pragma once
// A backend without a window: a deterministic clock that advances a fixed time per frame,
// queues through which tests, the bot and the tools inject touches and app notices, and a
// sound output and a vibrator that record what they were asked to play (installed while
// the backend lives).
#include <functional>
#include <vector>

#include "backends/headless/RecordingAudioDevice.h"
#include "backends/headless/RecordingHaptics.h"
#include "engine/core/Backend.h"

namespace eng {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(double frameSeconds = 1.0 / 60.0);
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  double RealTime() override { return now_; }
  void PollEvents(Engine& engine, std::vector<InputEvent>& input) override;
  void Draw(Engine& engine) override;
  void EndFrame(Engine& /*engine*/) override;

  void setFrameSeconds(double seconds) { frameSeconds_ = seconds; }
  double frameSeconds() const { return frameSeconds_; }
  // Moves the clock on without a frame (a long hitch, or time spent in the background).
  void AdvanceClock(double seconds) { now_ += seconds; }

  // Delivered at the next frame's input phase, in order.
  void Inject(const InputEvent& event) { queued_.push_back(event); }
  void InjectPause(bool paused) { notices_.push_back(paused ? Notice::Pause : Notice::Resume); }
  void InjectQuitRequest() { notices_.push_back(Notice::Quit); }

  RecordingAudioDevice& audio() { return audio_; }
  RecordingHaptics& haptics() { return haptics_; }

  // Called at the draw phase of each frame (the tools' renderer hangs here).
  void SetDrawCallback(std::function<void(Engine&)> callback) { draw_ = std::move(callback); }

 private:
  enum class Notice { Pause, Resume, Quit };
  double frameSeconds_;
  double now_ = 0;
  std::vector<InputEvent> queued_;
  std::vector<Notice> notices_;
  std::function<void(Engine&)> draw_;
  RecordingAudioDevice audio_;
  RecordingHaptics haptics_;
};

}  // namespace eng
