#pragma once
// A tap on a hole that moved nothing, with why, so the interface can tell the player at that
// point of the board. Not sent for a tap beside every hole or for one that sends a lifted
// screw back by choice (a tap on its own hole or on another screw).
#include <memory>

#include "engine/base/Math.h"
#include "game/framework/events/Event.h"

namespace VelkGames::Tavron::Inputts {

class TapRefusedEvent : public Systems::EventSystem::Event<TapRefusedEvent> {
 public:
  enum class Reason {
    Covered,  // a plate lies across the free hole the lifted screw was sent to
    TooFar,   // the lifted screw's rope does not reach the hole
    NoScrew,  // an empty hole tapped with no screw lifted
  };

  TapRefusedEvent(Reason reason, const eng::Vector3& holePosition) : reason(reason), holePosition(holePosition) {}
  static std::shared_ptr<TapRefusedEvent> Create(Reason reason, const eng::Vector3& holePosition) {
    return std::make_shared<TapRefusedEvent>(reason, holePosition);
  }

  const Reason reason;
  const eng::Vector3 holePosition;  // in the board's world
};

}  // namespace VelkGames::Tavron::Inputts
