#pragma once
// Small events and a handler-list probe shared by the bus and awaiter tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/events/Event.h"
#include "game/framework/events/EventManager.h"

namespace VelkGames::Systems::EventSystem::testing {

class LiftEvent : public Event<LiftEvent> {
 public:
  static std::shared_ptr<LiftEvent> Create(int screw) { return std::make_shared<LiftEvent>(screw); }
  explicit LiftEvent(int screw) : screw_(screw) {}
  int screw() const { return screw_; }

 private:
  int screw_;
};

class PlaceEvent : public Event<PlaceEvent> {
 public:
  static std::shared_ptr<PlaceEvent> Create() { return std::make_shared<PlaceEvent>(); }
};

// Empties the bus around each case, so no case sees another's handlers.
class BusTest : public ::testing::Test {
 protected:
  BusTest() { EventManager::ResetForTests(); }
  ~BusTest() override { EventManager::ResetForTests(); }
};

template <class E>
std::size_t HandlerCount() {
  return EventManager::EventHandlers<E>::Count();
}

}  // namespace VelkGames::Systems::EventSystem::testing
