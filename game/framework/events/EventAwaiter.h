#pragma once
// Waits in a task for the next event of one type instead of registering a handler:
//
//   EventAwaiter<LevelLoadedEvent> awaiter;        // listens from here on
//   std::shared_ptr<LevelLoadedEvent> loaded = (co_await awaiter.AwaitPhase(token)).value();
//
// The task completes with the caught event, or with an empty pointer when `token` is
// cancelled first; cancelling is not an error. If several events arrive before the wait
// looks (once per frame), the last one wins. An awaiter catches one event: awaiting it again
// completes at once with the same event. Keep the awaiter alive while its task runs.
#include <memory>

#include "engine/routine/Routine.h"
#include "game/framework/events/EventManager.h"

namespace VelkGames::Utility::State {

template <Systems::EventSystem::EventClass T>
class EventAwaiter {
 public:
  EventAwaiter() { Systems::EventSystem::EventManager::RegisterHandler<T, &EventAwaiter::DummyListener>(this); }
  // Harmless when the wait already removed the listener.
  ~EventAwaiter() { Systems::EventSystem::EventManager::UnregisterHandler<T, &EventAwaiter::DummyListener>(this); }

  // Registered by address, so it stays where it was made.
  EventAwaiter(const EventAwaiter&) = delete;
  EventAwaiter& operator=(const EventAwaiter&) = delete;

  eng::Task<std::shared_ptr<T>> AwaitPhase(eng::CancellationToken token) { return WaitForEvent(Cancellation{token}); }

 private:
  // Wrapped, so the task machinery does not see a bare token among the coroutine's
  // parameters and cancel the task itself: a cancelled wait completes, with no event.
  struct Cancellation {
    eng::CancellationToken token;
  };

  eng::Task<std::shared_ptr<T>> WaitForEvent(Cancellation cancellation) {
    co_await eng::Until{[this, &cancellation] {
      return _hasTriggered || cancellation.token.IsCancellationRequested();
    }};
    if (!_hasTriggered) co_return nullptr;  // cancelled: the listener stays until destruction
    Systems::EventSystem::EventManager::UnregisterHandler<T, &EventAwaiter::DummyListener>(this);
    co_return _eventToAwait;
  }

  void DummyListener(const std::shared_ptr<T>& dummyData) {
    _eventToAwait = dummyData;
    _hasTriggered = true;
  }

  std::shared_ptr<T> _eventToAwait;
  bool _hasTriggered = false;
};

}  // namespace VelkGames::Utility::State
