#pragma once
// Waits in a frame routine for the next event of one type:
//
//   EnumerableEventAwaiter<LevelLoadedEvent> awaiter;   // listens from here on
//   co_await awaiter.AwaitPhase();
//   std::shared_ptr<LevelLoadedEvent> loaded = awaiter.RetrieveData();
//
// If several events arrive before the routine looks (once per frame), the last one wins.
// Keep the awaiter alive while its routine runs.
#include <memory>

#include "engine/routine/Routine.h"
#include "game/framework/events/EventManager.h"

namespace VelkGames::Utilities::State {

template <Systems::EventSystem::EventClass T>
class EnumerableEventAwaiter {
 public:
  EnumerableEventAwaiter() {
    Systems::EventSystem::EventManager::RegisterHandler<T, &EnumerableEventAwaiter::DummyListener>(this);
  }
  // An awaiter dropped while still listening must not leave the bus calling into freed memory.
  ~EnumerableEventAwaiter() { StopListening(); }

  EnumerableEventAwaiter(const EnumerableEventAwaiter&) = delete;
  EnumerableEventAwaiter& operator=(const EnumerableEventAwaiter&) = delete;

  // Ends once an event has been caught (at once if one already was), and stops listening.
  eng::Routine AwaitPhase() {
    co_await eng::Until{[this] { return _hasTriggered; }};
    StopListening();
  }

  // Stops listening and hands over the caught event, empty if none came.
  std::shared_ptr<T> RetrieveData() {
    StopListening();
    return _eventToAwait;
  }

 private:
  void StopListening() {
    Systems::EventSystem::EventManager::UnregisterHandler<T, &EnumerableEventAwaiter::DummyListener>(this);
  }

  void DummyListener(const std::shared_ptr<T>& dummyData) {
    _eventToAwait = dummyData;
    _hasTriggered = true;
  }

  std::shared_ptr<T> _eventToAwait;
  bool _hasTriggered = false;
};

}  // namespace VelkGames::Utilities::State
