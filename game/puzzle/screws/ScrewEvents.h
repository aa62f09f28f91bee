#pragma once
// What screws report on the event bus. Each Create builds the event and sends it at once.
#include <memory>

#include "engine/core/Object.h"
#include "game/framework/events/Event.h"

namespace VelkGames::Tavron::Screws {

class Slot;
class Screw;

// A screw has started to lift.
class ScrewUpEvent : public Systems::EventSystem::Event<ScrewUpEvent> {
 public:
  static void Create() { std::make_shared<ScrewUpEvent>()->Send(); }
};

// A lifted screw goes back down into its own hole (also at the end of a rope-back).
class ScrewReturnSlotEvent : public Systems::EventSystem::Event<ScrewReturnSlotEvent> {
 public:
  static void Create(Screw* screw);
  // None once the screw is destroyed.
  Screw* screw() const { return screw_.get(); }

 private:
  eng::Ref<Screw> screw_;
};

// A screw has been driven into a new hole.
class ScrewSetToSlotEvent : public Systems::EventSystem::Event<ScrewSetToSlotEvent> {
 public:
  static void Create(Slot* slot, Screw* screw);
  Slot* slot() const { return slot_.get(); }
  Screw* screw() const { return screw_.get(); }

 private:
  eng::Ref<Slot> slot_;
  eng::Ref<Screw> screw_;
};

// Sent at the end of the frame in which a screw left a hole, after that hole's callbacks.
class ScrewRemovedEvent : public Systems::EventSystem::Event<ScrewRemovedEvent> {
 public:
  static void Create() { std::make_shared<ScrewRemovedEvent>()->Send(); }
};

}  // namespace VelkGames::Tavron::Screws
