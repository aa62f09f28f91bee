#pragma once
// A plate pinned to the board by the screws in its holes. When the last of its holes loses
// its screw it lets go of them and slides along its own direction at constant speed,
// stopping short of any block or screw in its way and going on once the way is clear, until
// an exit at the board's edge takes it.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"
#include "game/puzzle/IObstacle.h"

namespace VelkGames::Tavron::Screws {
class Slot;
}
namespace VelkGames::Tavron::Board {
class BoardVisual;
}

namespace VelkGames::Tavron::Blocks {

class Block : public eng::Component, public IObstacle {
 public:
  Block();
  ~Block() override;
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  // Changes whenever a block is made or destroyed anywhere: what a hole's probe makes of a
  // body it meets depends on whether the body carries one.
  static unsigned long long Generation();

  // Set by the level's author (the board builder).
  float speed = 1;                            // world units per second, sliding and approaching
  eng::Ref<eng::GameObject> directionParent;  // its forward axis is the direction of travel
  eng::Ref<eng::GameObject> slotsParent;      // the block's holes are the Slots on it and below
  eng::Ref<Board::BoardVisual> meshFilter;    // the plate's shape; its bounds size the look-ahead
  float checkDistance = 0;                    // replaced at wake when the bounds allow
  float touchOffset = 0;                      // the gap kept to an obstacle ahead
  float checkDistanceOffset = 0;              // added to the block's own extent

  bool Moving() const { return moving; }
  bool Paused() const { return paused; }
  float CheckDistance() const { return checkDistance; }
  eng::Rigidbody* rbody();
  eng::Vector3 Direction() const;
  // The block's holes while it is pinned; empty once released.
  std::vector<Screws::Slot*> Slots() const;

  // Leaves the board: the block's object goes inactive and BlockOutEvent is sent.
  void SetOut();
  // Pinned, with at least one hole that holds no screw.
  bool HasAvailableSlot() const;
  // Called by each of the block's holes at the end of the frame in which it lost its screw.
  void OnScrewRemoved();

  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void TakeSlots();
  void MeasureCheckDistance();
  bool SweepTest(bool setPoint);
  bool CountsAsObstacleAhead(const eng::RaycastHit& hit) const;
  void ApproachObstacle(const eng::RaycastHit& hit);
  void ReleaseSlots();

  // Hits closer together than this are equally near: the sweep's own precision.
  static constexpr float EQUALLY_NEAR = 0.002f;
  // A hit point this near the block's position along its way is level with it.
  static constexpr float LEVEL = 1e-4f;

  eng::Ref<eng::Rigidbody> _rbody;
  std::vector<eng::RaycastHit> hits_;  // the latest sweep's, kept to spare the allocations
  std::optional<std::vector<eng::Ref<Screws::Slot>>> slots;
  bool moving = false;
  bool paused = false;
  eng::Ref<Block> waitingOn;  // the block that stopped it in the latest physics step, if any
};

}  // namespace VelkGames::Tavron::Blocks
