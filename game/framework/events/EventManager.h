#pragma once
// The process-wide, typed, synchronous event bus. One handler list per event type, made on
// first use. A send calls the handlers newest registration first, and returns when all of
// them have run. Dispatch goes by the type named at the send site: a handler of one class
// never sees events of another, base classes included.
//
// During a send the list may change under the running handlers: a handler registered
// during it runs from the next send on, and a handler removed during it (by itself or by
// another handler) is not called any more. Every handler registered when the send began
// and not removed before its turn runs exactly once. Main thread only.
#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

#include "game/framework/events/CustomEvent.h"
#include "game/framework/events/EventHandler.h"

namespace VelkGames::Systems::EventSystem {

class EventManager {
 public:
  EventManager() = delete;

  template <EventClass EventType>
  class EventHandlers;

  // Registering a handler that is already registered does nothing.
  template <EventClass EventType>
  static void RegisterHandler(const EventHandler<EventType>& handler);
  template <EventClass EventType, class Object, class Member>
  static void RegisterHandler(Object* object, Member member) {
    RegisterHandler<EventType>(EventHandler<EventType>(object, member));
  }

  // Removes the registered handler equal to `handler`; nothing if there is none.
  template <EventClass EventType>
  static void UnregisterHandler(const EventHandler<EventType>& handler);
  template <EventClass EventType, class Object, class Member>
  static void UnregisterHandler(Object* object, Member member) {
    UnregisterHandler<EventType>(EventHandler<EventType>(object, member));
  }

  template <EventClass EventType>
  static void Send(const std::shared_ptr<EventType>& eventData);

  // Empties every handler list of the process. Only for test fixtures, between cases.
  static void ResetForTests();

 private:
  // Each list, as it is made, hands over how to empty it.
  static void TrackHandlerList(void (*clear)());
  static void ReportNullEvent(const char* typeName);
};

template <EventClass EventType>
class EventManager::EventHandlers {
 public:
  using Handler = EventHandler<EventType>;

  static void Register(const Handler& handler) { Instance().Add(handler); }
  static void Unregister(const Handler& handler) { Instance().Remove(handler); }
  static void Handle(const std::shared_ptr<EventType>& eventData) { Instance().Call(eventData); }

  static bool IsRegistered(const Handler& handler) { return Instance().Find(handler) != kNotFound; }
  static std::size_t Count() { return Instance().liveCount_; }

  EventHandlers(const EventHandlers&) = delete;
  EventHandlers& operator=(const EventHandlers&) = delete;

 private:
  // While a send runs, a removed handler's place stays in the list, emptied, so that no
  // index moves under the walk; the outermost send sweeps the empty places out when it ends.
  class SendScope {
   public:
    explicit SendScope(EventHandlers& list) : list_(list) { ++list_.sendDepth_; }
    ~SendScope() {
      if (--list_.sendDepth_ == 0 && list_.hasRemoved_) list_.Sweep();
    }
    SendScope(const SendScope&) = delete;
    SendScope& operator=(const SendScope&) = delete;

   private:
    EventHandlers& list_;
  };

  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

  EventHandlers() = default;

  // Never destroyed: components and systems destroyed at exit still unregister.
  static EventHandlers& Instance() {
    static EventHandlers* const instance = [] {
      auto* made = new EventHandlers;
      EventManager::TrackHandlerList(&ClearInstance);
      return made;
    }();
    return *instance;
  }
  static void ClearInstance() { Instance().Clear(); }

  std::size_t Find(const Handler& handler) const {
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
      if (handlers_[i] == handler) return i;
    }
    return kNotFound;
  }

  void Add(const Handler& handler) {
    if (!handler || Find(handler) != kNotFound) return;
    handlers_.push_back(handler);
    ++liveCount_;
  }

  void Remove(const Handler& handler) {
    const std::size_t index = handler ? Find(handler) : kNotFound;
    if (index == kNotFound) return;
    --liveCount_;
    if (sendDepth_ > 0) {
      handlers_[index] = Handler();
      hasRemoved_ = true;
    } else {
      handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }

  void Call(const std::shared_ptr<EventType>& eventData) {
    SendScope scope(*this);
    // Walks down from the handlers present now; ones appended by the handlers lie above.
    // An emptied place calls nothing. A handler reads what it calls before calling it, so
    // a registration that moves the list's storage during the call is harmless.
    for (std::size_t i = handlers_.size(); i-- > 0;) handlers_[i](eventData);
  }

  void Sweep() {
    std::erase_if(handlers_, [](const Handler& handler) { return !handler; });
    hasRemoved_ = false;
  }

  void Clear() {
    liveCount_ = 0;
    if (sendDepth_ > 0) {
      for (Handler& handler : handlers_) handler = Handler();
      hasRemoved_ = !handlers_.empty();
    } else {
      handlers_.clear();
    }
  }

  std::vector<Handler> handlers_;
  std::size_t liveCount_ = 0;
  int sendDepth_ = 0;
  bool hasRemoved_ = false;
};

template <EventClass EventType>
void EventManager::RegisterHandler(const EventHandler<EventType>& handler) {
  EventHandlers<EventType>::Register(handler);
}

template <EventClass EventType>
void EventManager::UnregisterHandler(const EventHandler<EventType>& handler) {
  EventHandlers<EventType>::Unregister(handler);
}

template <EventClass EventType>
void EventManager::Send(const std::shared_ptr<EventType>& eventData) {
  // Handlers take the event for granted; a missing one would crash the first that reads it.
  if (!eventData) {
    ReportNullEvent(typeid(EventType).name());
    return;
  }
  EventHandlers<EventType>::Handle(eventData);
}

}  // namespace VelkGames::Systems::EventSystem
