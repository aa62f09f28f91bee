#pragma once
// The base of a game event: a class derives from Event<itself>, and its static Create
// builds it as a shared object.
//
//   class LevelLoadedEvent : public Event<LevelLoadedEvent> {
//    public:
//     static std::shared_ptr<LevelLoadedEvent> Create(int level) {
//       return std::make_shared<LevelLoadedEvent>(level);
//     }
//     explicit LevelLoadedEvent(int level) : level_(level) {}
//     int level() const { return level_; }
//
//    private:
//     int level_;
//   };
//
//   LevelLoadedEvent::Create(3)->Send();   // build, then send in the same expression
//
// An event that builds and sends at once (the puzzle's) calls Send() inside its Create.
#include <memory>

#include "game/framework/events/CustomEvent.h"
#include "game/framework/events/EventExtensions.h"
#include "game/framework/events/EventManager.h"

namespace VelkGames::Systems::EventSystem {

template <class Self>
class Event : public CustomEvent {
 public:
  // Sends this event to the handlers of Self. The event must be owned by a shared_ptr
  // (its Create makes it so) whenever a handler may keep it; handlers that take it by
  // reference cost the send no reference counting.
  void Send() { EventManager::SendSelf<Self>(static_cast<Self&>(*this)); }

 protected:
  Event() = default;
};

}  // namespace VelkGames::Systems::EventSystem
