#pragma once
// Tells the player, at the hole, why a tap moved nothing: "Covered!" when a plate lies across
// the hole, "Too far!" when the screw's rope does not reach, "Tap a screw first" for an empty
// hole with no screw lifted. Sparse: one bubble at a time, none within half a second of the
// last, and none while the player has switched hints off.
#include "engine/core/Component.h"
#include "game/puzzle/input/TapRefusedEvent.h"

namespace VelkGames::Systems::Feedback {

class RefusedTapBubbles : public eng::Component {
 public:
  static constexpr double QUIET_TIME = 0.5;  // seconds of real time between two bubbles
  static constexpr const char* COVERED_TEXT = "Covered!";
  static constexpr const char* TOO_FAR_TEXT = "Too far!";
  static constexpr const char* NO_SCREW_TEXT = "Tap a screw first";

  static const char* TextFor(Tavron::Inputts::TapRefusedEvent::Reason reason);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTapRefusedEvent(const Tavron::Inputts::TapRefusedEvent& e);

  double lastShown_ = -1e9;
};

}  // namespace VelkGames::Systems::Feedback
