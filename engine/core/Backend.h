#pragma once
// What the engine needs from the machine it runs on. The headless backend serves tests,
// the bot and the tools; the SDL backend serves players.
#include <vector>

#include "engine/base/Math.h"

namespace eng {

class Engine;

struct InputEvent {
  enum class Kind { Down, Move, Up, Cancel };
  Kind kind = Kind::Down;
  int pointerId = 0;   // finger index; the mouse is pointer 0
  Vector2 position{};  // screen pixels, origin bottom-left, y up
  bool fromMouse = false;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Seconds since start-up, from the backend's clock.
  virtual double RealTime() = 0;
  // Poll the outside world: input, pause and resume, quit requests.
  virtual void PollEvents(Engine& engine, std::vector<InputEvent>& input) = 0;
  virtual void Draw(Engine& /*engine*/) {}
  virtual void EndFrame(Engine& /*engine*/) {}
};

}  // namespace eng
