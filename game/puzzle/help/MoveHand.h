#pragma once
// The tap hand that shows the player one move on the board: it points at the screw to lift,
// and once that screw is lifted, at the hole to drive it into; when the screw goes back down
// it points at the screw again. The guided taps of the teaching levels and the hint both show
// their moves through it, so the player learns one picture for "tap here".
//
// Each of them asks for the hand on its own; a hint asked for is shown over the guide's move,
// and when the hint is done the guide's move comes back. The hand follows the holes on screen
// wherever the camera frames the board, and goes when nobody asks for it.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace VelkGames::Tavron::Screws {
class Slot;
}
namespace VelkGames::Tavron::Inputts {
class InputHandler;
}
namespace VelkGames::Systems::Tutorial {
class TapHandTutorial;
}

namespace VelkGames::Tavron::Help {

class MoveHand : public eng::Component {
 public:
  // Who asks for the hand, lowest first: the later one is shown over the earlier.
  enum class Source { Guide, Hint };

  void Show(Source source, Screws::Slot* lift, Screws::Slot* drive);
  void Hide(Source source);
  bool Shows(Source source) const;

  // The move on show, and the hole the hand points at now; none while nothing is shown.
  Screws::Slot* LiftHole() const;
  Screws::Slot* DriveHole() const;
  Screws::Slot* PointedHole() const { return pointed.get(); }
  Systems::Tutorial::TapHandTutorial* Hand() const { return hand.get(); }

  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Request {
    eng::Ref<Screws::Slot> lift, drive;
    bool asked = false;
  };
  const Request* OnShow() const;
  Screws::Slot* Target(const Request& request);
  void PointAt(Screws::Slot* hole);
  void PutHandAway();

  std::array<Request, 2> requests;
  eng::Ref<Systems::Tutorial::TapHandTutorial> hand;
  eng::Ref<Screws::Slot> pointed;
  eng::Ref<Inputts::InputHandler> input;
};

}  // namespace VelkGames::Tavron::Help
