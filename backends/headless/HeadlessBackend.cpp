#include "backends/headless/HeadlessBackend.h"

#include "engine/core/Engine.h"

namespace eng {

void HeadlessBackend::PollEvents(Engine& engine, std::vector<InputEvent>& input) {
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
