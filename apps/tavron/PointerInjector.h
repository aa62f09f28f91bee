#pragma once
// A finger (the mouse, on a desktop) pressed and lifted at a screen point, through the same
// path a player's input takes: the backend's own event queue, then the engine's input phase.
// Screen points are pixels with the origin at the bottom-left, y up.
#include "backends/headless/HeadlessBackend.h"
#include "engine/base/Math.h"

namespace tavron {

class PointerInjector {
 public:
  virtual ~PointerInjector() = default;
  virtual void Press(eng::Vector2 screen) = 0;
  virtual void Release(eng::Vector2 screen) = 0;
};

// The headless backend's queue: delivered at the next frame's input phase.
class HeadlessPointerInjector final : public PointerInjector {
 public:
  explicit HeadlessPointerInjector(eng::HeadlessBackend& backend) : backend_(backend) {}
  void Press(eng::Vector2 screen) override { backend_.Inject({eng::InputEvent::Kind::Down, 0, screen, true}); }
  void Release(eng::Vector2 screen) override { backend_.Inject({eng::InputEvent::Kind::Up, 0, screen, true}); }

 private:
  eng::HeadlessBackend& backend_;
};

}  // namespace tavron
