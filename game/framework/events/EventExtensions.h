#pragma once
// Sending an event that was built with its Create: `EventExtensions::Send(event)`, or, on
// any class derived from Event<Self>, `event->Send()`.
#include <memory>

#include "game/framework/events/EventManager.h"

namespace VelkGames {

class EventExtensions {
 public:
  EventExtensions() = delete;

  // Goes to the handlers of T, the event's type as the sender sees it.
  template <Systems::EventSystem::EventClass T>
  static void Send(const std::shared_ptr<T>& customEvent) {
    Systems::EventSystem::EventManager::Send<T>(customEvent);
  }
};

}  // namespace VelkGames
