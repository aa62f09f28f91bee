#pragma once
// The game's pointer and pan events, made from the touch layer's finger reports. Each
// carries the touch layer's record of the finger concerned: borrowed, valid while the
// handlers run and until the next frame's input, so keep what you need of it, not it.
#include <memory>

#include "engine/input/Finger.h"
#include "game/framework/events/Event.h"

namespace VelkGames::Systems::Input::Events {

namespace detail {

template <class Self>
class FingerEvent : public EventSystem::Event<Self> {
 public:
  explicit FingerEvent(const eng::Finger& finger) : finger(finger) {}
  static std::shared_ptr<Self> Create(const eng::Finger& finger) { return std::make_shared<Self>(finger); }

  const eng::Finger& finger;
};

}  // namespace detail

// The first accepted finger-down after a level was loaded.
class FirstInputEvent : public EventSystem::Event<FirstInputEvent> {
 public:
  static std::shared_ptr<FirstInputEvent> Create() { return std::make_shared<FirstInputEvent>(); }
};

class PointerDownEvent : public detail::FingerEvent<PointerDownEvent> {
 public:
  using FingerEvent::FingerEvent;
};
class PointerUpEvent : public detail::FingerEvent<PointerUpEvent> {
 public:
  using FingerEvent::FingerEvent;
};
class PointerTapEvent : public detail::FingerEvent<PointerTapEvent> {
 public:
  using FingerEvent::FingerEvent;
};
class PanBeganEvent : public detail::FingerEvent<PanBeganEvent> {
 public:
  using FingerEvent::FingerEvent;
};
class PanExecutingEvent : public detail::FingerEvent<PanExecutingEvent> {
 public:
  using FingerEvent::FingerEvent;
};
class PanEndedEvent : public detail::FingerEvent<PanEndedEvent> {
 public:
  using FingerEvent::FingerEvent;
};

}  // namespace VelkGames::Systems::Input::Events
