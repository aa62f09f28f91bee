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
//
// Handlers that take the event by reference cost a send no reference counting. When a
// handler that keeps events (takes a std::shared_ptr) is registered, an event that sends
// itself is handed over through one shared pointer made for the whole send, and so must be
// owned by one (its Create makes it so).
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
  // The form the game uses: RegisterHandler<ScrewUpEvent, &ScrewSound::OnScrewUpEvent>(this).
  template <EventClass EventType, auto Member, class Object>
  static void RegisterHandler(Object* object) {
    RegisterHandler<EventType>(EventHandler<EventType>::template Bound<Member>(object));
  }

  // Removes the registered handler equal to `handler`; nothing if there is none.
  template <EventClass EventType>
  static void UnregisterHandler(const EventHandler<EventType>& handler);
  template <EventClass EventType, class Object, class Member>
  static void UnregisterHandler(Object* object, Member member) {
    UnregisterHandler<EventType>(EventHandler<EventType>(object, member));
  }
  template <EventClass EventType, auto Member, class Object>
  static void UnregisterHandler(Object* object) {
    UnregisterHandler<EventType>(EventHandler<EventType>::template Bound<Member>(object));
  }

  template <EventClass EventType>
  static void Send(const std::shared_ptr<EventType>& eventData);
  // The send of an event that sends itself (Event<Self>::Send): it must be owned by a
  // shared pointer when a registered handler keeps events, and a shared pointer to it is
  // only made then.
  template <EventClass EventType>
  static void SendSelf(EventType& event);

  // Empties every handler list of the process. Only for test fixtures, between cases.
  static void ResetForTests();

 private:
  // Each list, as it is made, hands over how to empty it.
  static void TrackHandlerList(void (*clear)());
  static void ReportNullEvent(const char* typeName);
  [[noreturn]] static void RefuseUnownedEvent();
};

template <EventClass EventType>
class EventManager::EventHandlers {
 public:
  using Handler = EventHandler<EventType>;
  using Stored = typename Handler::Stored;

  static void Register(const Handler& handler) { Instance().Add(handler); }
  static void Unregister(const Handler& handler) { Instance().Remove(handler); }
  static void Handle(const std::shared_ptr<EventType>& eventData) { Instance().Call(*eventData, &eventData); }
  // Sends an event that is not handed over as a shared pointer. Only when a handler that
  // keeps events is registered is a shared pointer made, once for the whole send: handlers
  // registered during the send do not run in it, so the need is known when it begins.
  static void HandleSelf(EventType& event) {
    EventHandlers& list = Instance();
    if (list.keepers_ == 0) return list.Call(event, nullptr);
    const std::shared_ptr<EventType> owner = OwnerOf(event);
    list.Call(event, &owner);
  }

  static bool IsRegistered(const Handler& handler) { return Instance().Find(handler) != kNotFound; }
  static std::size_t Count() { return Instance().liveCount_; }

  EventHandlers(const EventHandlers&) = delete;
  EventHandlers& operator=(const EventHandlers&) = delete;

 private:
  // While a send runs, a removed handler's place stays in the list, emptied, so that no
  // index moves under the walk; the outermost send sweeps the empty places out when it ends.
  class SendScope {
   public:
    // The depth is put back from what was read, not counted down: a count up and down makes
    // each send wait for the last one's write twice over, a cost a send to one handler feels.
    explicit SendScope(EventHandlers& list) : list_(list), outer_(list.sendDepth_) { list_.sendDepth_ = outer_ + 1; }
    ~SendScope() {
      list_.sendDepth_ = outer_;
      if (outer_ == 0 && list_.hasRemoved_) list_.Sweep();
    }
    SendScope(const SendScope&) = delete;
    SendScope& operator=(const SendScope&) = delete;

   private:
    EventHandlers& list_;
    const int outer_;
  };

  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

  EventHandlers() = default;

  // Never destroyed: components and systems destroyed at exit still unregister. A plain
  // pointer (the bus is main-thread only), so a send reads one word to find its list.
  static EventHandlers& Instance() {
    if (instance_ == nullptr) [[unlikely]] instance_ = Make();
    return *instance_;
  }
  static EventHandlers* Make() {
    auto* made = new EventHandlers;
    EventManager::TrackHandlerList(&ClearInstance);
    return made;
  }
  static void ClearInstance() { Instance().Clear(); }

  std::size_t Find(const Handler& handler) const {
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
      if (handlers_[i] == handler.stored()) return i;
    }
    return kNotFound;
  }

  // Two atomic steps: the shared_from_this lock and the release at the end of the send.
  static std::shared_ptr<EventType> OwnerOf(EventType& event) {
    try {
      return std::static_pointer_cast<EventType>(event.shared_from_this());
    } catch (const std::bad_weak_ptr&) {
      EventManager::RefuseUnownedEvent();
    }
  }

  void Add(const Handler& handler) {
    if (!handler || Find(handler) != kNotFound) return;
    handlers_.push_back(handler.stored());
    ++liveCount_;
    if (handler.KeepsEvent()) ++keepers_;
  }

  void Remove(const Handler& handler) {
    const std::size_t index = handler ? Find(handler) : kNotFound;
    if (index == kNotFound) return;
    --liveCount_;
    if (handler.KeepsEvent()) --keepers_;
    if (sendDepth_ > 0) {
      handlers_[index] = Stored();
      hasRemoved_ = true;
    } else {
      handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }

  // `owner` owns `event`; null when no handler present keeps events.
  void Call(const EventType& event, const std::shared_ptr<EventType>* owner) {
    SendScope scope(*this);
    // Walks down from the handlers present now; ones appended by the handlers lie above.
    // An emptied place calls nothing. A handler reads what it calls before calling it, so
    // a registration that moves the list's storage during the call is harmless.
    for (std::size_t i = handlers_.size(); i-- > 0;) handlers_[i].Deliver(event, owner);
  }

  void Sweep() {
    std::erase_if(handlers_, [](const Stored& handler) { return !handler; });
    hasRemoved_ = false;
  }

  void Clear() {
    liveCount_ = 0;
    keepers_ = 0;
    if (sendDepth_ > 0) {
      for (Stored& handler : handlers_) handler = Stored();
      hasRemoved_ = !handlers_.empty();
    } else {
      handlers_.clear();
    }
  }

  static inline EventHandlers* instance_ = nullptr;

  std::vector<Stored> handlers_;
  std::size_t liveCount_ = 0;
  std::size_t keepers_ = 0;  // live handlers that take the event as a shared pointer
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

template <EventClass EventType>
void EventManager::SendSelf(EventType& event) {
  EventHandlers<EventType>::HandleSelf(event);
}

}  // namespace VelkGames::Systems::EventSystem
