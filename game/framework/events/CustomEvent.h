#pragma once
// The root of every event class. Game events derive from it through Event<Self> (Event.h),
// which lets an event send itself to the handlers of its own class.
#include <concepts>
#include <memory>

namespace VelkGames::Systems::EventSystem {

// Shared ownership is the point: the bus holds an event only while it is sent, and a
// handler may keep it as long as it likes (the event awaiters do).
class CustomEvent : public std::enable_shared_from_this<CustomEvent> {
 public:
  virtual ~CustomEvent() = default;

 protected:
  CustomEvent() = default;
  CustomEvent(const CustomEvent&) = default;
  CustomEvent& operator=(const CustomEvent&) = default;
};

template <class EventType>
concept EventClass = std::derived_from<EventType, CustomEvent>;

}  // namespace VelkGames::Systems::EventSystem
