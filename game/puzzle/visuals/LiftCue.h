#pragma once
// The ring round the lifted screw. Seen through the camera above the board, a lifted screw
// low on the screen looks much like a seated one (its rise towards the player and its tilt
// cancel out under the perspective), so the screw the next tap will drive is ringed: a pale
// band between two deep indigo edges round its head, over every plate and pattern and under
// the head itself. It grows to its size as the screw rises and then stands still: a ring that
// kept breathing would have the renderer draw its patch of the board again every frame.
//
// It shows from the frame the screw starts to lift and follows the head wherever it goes,
// through a rope's pull and spring-back too. It goes the moment the screw is driven into a
// hole or sent back into its own, when the level is won or lost, and with the board. One ring
// per board: only one screw is lifted at a time.
//
// It only watches (the board input's lifted screw, the screws' and the game's events) and
// draws; nothing the board's rules read is touched. The dresser adds it to a board that is
// drawn, so headless boards have none.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/graphics/MeshRenderer.h"

namespace VelkGames::Systems::GameStates::Events {
class GameWonEvent;
class GameFailedEvent;
class GamePlayingEvent;
}  // namespace VelkGames::Systems::GameStates::Events

namespace VelkGames::Tavron::Screws {
class Screw;
class ScrewUpEvent;
class ScrewReturnSlotEvent;
class ScrewSetToSlotEvent;
}  // namespace VelkGames::Tavron::Screws

namespace VelkGames::Tavron::Inputts {
class InputHandler;
class TapRefusedEvent;
}  // namespace VelkGames::Tavron::Inputts

namespace VelkGames::Tavron::Board {

class LiftCue : public eng::Component {
 public:
  static constexpr const char* OBJECT_NAME = "LiftCue";
  static constexpr float APPEAR_SECONDS = 0.15f;
  static constexpr float APPEAR_FROM_SCALE = 0.8f;

  // The screw ringed now, or none.
  Screws::Screw* Shown() const { return shown_.get(); }
  // The ring's renderer, made when the cue wakes.
  eng::MeshRenderer* ring() const { return ring_.get(); }

  // After every screw's head has been seated for the frame.
  int executionOrder() const override { return 1; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void OnScrewUpEvent(const Screws::ScrewUpEvent& e);
  void OnScrewReturnSlotEvent(const Screws::ScrewReturnSlotEvent& e);
  void OnScrewSetToSlotEvent(const Screws::ScrewSetToSlotEvent& e);
  void OnTapRefusedEvent(const Inputts::TapRefusedEvent& e);
  void OnGameWonEvent(const Systems::GameStates::Events::GameWonEvent& e);
  void OnGameFailedEvent(const Systems::GameStates::Events::GameFailedEvent& e);
  void OnGamePlayingEvent(const Systems::GameStates::Events::GamePlayingEvent& e);

  // The board input, found once a screw first lifts.
  Inputts::InputHandler* Input();
  // The screw the board input holds lifted, or none.
  Screws::Screw* Lifted() const;
  void Show(Screws::Screw* screw);
  void Hide();
  void EndLevel();
  // Puts the ring round the shown screw's head as it stands now.
  void Place();

  eng::Ref<Inputts::InputHandler> input_;
  eng::Ref<Screws::Screw> shown_;
  eng::Ref<eng::MeshRenderer> ring_;
  // The shown screw's rope holds it back: the board input has let go of it, but it is still
  // up until its spring-back ends.
  bool heldBack_ = false;
  bool levelOver_ = false;
  double shownSince_ = 0;
};

}  // namespace VelkGames::Tavron::Board
