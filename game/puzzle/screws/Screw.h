#pragma once
// A screw: it sits in one hole, lifts and lowers with a spin, and, when tied to a partner
// by a rope, may only be driven into holes within the rope's reach of the partner's hole.
// Its collider and rigid body make sliding blocks stop at it.
#include "engine/core/Component.h"
#include "engine/render/LineRenderer.h"
#include "game/puzzle/IObstacle.h"

class Rope;

namespace VelkGames::Tavron::Screws {

class Slot;

class Screw : public eng::Component, public IObstacle {
 public:
  static constexpr float ANIMATION_DURATION = 0.35f;
  static constexpr float LIFT_HEIGHT = -0.25f;  // towards the player
  static constexpr float LIFT_TILT_DEGREES = 25.0f;
  static constexpr float SPIN_DEGREES = 720.0f;  // two full turns
  static constexpr float ROPE_STRAIN_DURATION = 0.3f;
  static constexpr float ROPE_RELAX_DURATION = 0.2f;

  // Set by the level's author (the board builder).
  eng::Ref<eng::GameObject> rotateParent;  // tilted while lifted
  eng::Ref<eng::GameObject> meshParent;    // the body: raised, lowered, spun, strained
  eng::Ref<Screw> connectedScrew;
  float connectedDistance = 0;  // the rope's length
  eng::Ref<eng::LineRenderer> ropeLineRenderer;
  eng::Ref<::Rope> rope;

  Screws::Slot* Slot() const { return slot.get(); }
  bool HasConnectedScrew() const { return static_cast<bool>(connectedScrew); }
  // The partner's hole, or none.
  Screws::Slot* ConnectedSlot() const;

  // The hole becomes this screw's, and the screw moves under it keeping its world pose.
  void SetToSlot(Screws::Slot* target);
  // The hole loses the screw, and the screw has no hole.
  void RemoveFromSlot();
  void UpAnimation();
  void DownAnimation();
  void ReturnToSlot();
  // Whether `position` lies strictly within the rope's reach of the partner's hole.
  bool CheckInsideRange(const eng::Vector3& position) const;
  // The rope holds the screw back from `targetSlot`: it strains that way and springs back.
  void RopeBackAnimation(Screws::Slot* targetSlot);
  // Makes a tied pair consistent, with this screw drawing the rope.
  void SetConnectAnother();

 private:
  void StopAnimations();
  eng::Transform* RotateTransform() const;
  eng::Transform* MeshTransform() const;

  eng::Ref<Screws::Slot> slot;
};

}  // namespace VelkGames::Tavron::Screws
