/*
 * Runs the engine on simulated time and injected input: notices and touches wait in queues until
 * PollEvents, and EndFrame moves the clock and the voices on by the same step.
 */
#include "backends/headless/HeadlessBackend.h"

#include "engine/core/Engine.h"

namespace eng {

HeadlessBackend::HeadlessBackend(double frameSeconds) : frameSeconds_(frameSeconds) {
  Audio::SetDevice(&audio_);
  Haptics::SetDevice(&haptics_);
}

HeadlessBackend::~HeadlessBackend() {
  // A device installed by someone else in the meantime is left in place.
  if (&Audio::device() == &audio_) Audio::SetDevice(nullptr);
  if (Haptics::device() == &haptics_) Haptics::SetDevice(nullptr);
}

void HeadlessBackend::EndFrame(Engine& /*engine*/) {
  now_ += frameSeconds_;
  audio_.Advance(frameSeconds_);
}

void HeadlessBackend::PollEvents(Engine& engine, std::vector<InputEvent>& input) {
  // The queue is emptied before delivery, so a notice injected by a handler waits for the next
  // poll.
  auto notices = std::move(notices_);
  notices_.clear();
  for (Notice n : notices) {
    switch (n) {
      case Notice::Pause: engine.SendApplicationPause(true); break;
      case Notice::Resume: engine.SendApplicationPause(false); break;
      case Notice::Quit: engine.RequestQuit(); break;
    }
  }
  input.insert(input.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

void HeadlessBackend::Draw(Engine& engine) {
  if (draw_) draw_(engine);
}

}  // namespace eng
