#pragma once
// A hole: either a hole in a block's plate, which pins the block while a screw sits in it,
// or a plain hole in the board. Every physics step it works out whether a lifted screw may
// be driven into it, and shows its sign while it may not.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace VelkGames::Tavron::Blocks {
class Block;
}

namespace VelkGames::Tavron::Screws {

class Screw;

// The callbacks a hole calls at the end of the frame in which it lost its screw. A callback
// may clear the list (a block releasing its holes does), so a call walks a copy.
class SlotCallbacks {
 public:
  void Add(std::function<void()> callback) { callbacks_.push_back(std::move(callback)); }
  void Clear() { callbacks_.clear(); }
  bool Empty() const { return callbacks_.empty(); }
  void Invoke() const;

 private:
  std::vector<std::function<void()>> callbacks_;
};

class Slot : public eng::Component {
 public:
  // The sphere that looks for a block lying across a board hole.
  static constexpr float BLOCK_PROBE_RADIUS = 0.05f;

  SlotCallbacks OnScrewRemoved;

  // Set by the level's author (the board builder).
  eng::Ref<Screws::Screw> defaultScrew;
  eng::Ref<eng::GameObject> holeSelf;         // the hole's visual in the block's plate
  eng::Ref<eng::GameObject> holePlatform;     // the hole's visual in the board
  eng::Ref<eng::GameObject> unavailableSign;  // shown while the hole is not available

  Screws::Screw* Screw() const { return screw.get(); }
  eng::GameObject* HoleSelf() const { return holeSelf.get(); }
  eng::GameObject* HolePlatform() const { return holePlatform.get(); }
  bool HasScrew() const { return static_cast<bool>(screw); }
  // As computed in the latest physics step.
  bool IsAvailable() const { return isAvailable; }

  Blocks::Block* block() const { return block_.get(); }
  void block(Blocks::Block* owner);

  // Drives `screw` into this hole: it becomes the hole's screw, moves here and lowers.
  void SetScrew(Screws::Screw* incoming);
  // Sets `screw` down here again when its move is taken back: like SetScrew, but no
  // placement (no ScrewSetToSlotEvent, so no ice breaks); ScrewReturnSlotEvent instead.
  void TakeScrewBack(Screws::Screw* returning);
  // Lifts the hole's screw and returns it; it stays the hole's screw until driven elsewhere.
  Screws::Screw* GetScrew();
  // The hole loses its screw; its callbacks hear of it at the end of the frame.
  void RemoveScrew();
  // Level-authoring switches for the author's screw object.
  void ActivateScrew();
  void DeactivateScrew();

  // The availability test itself, casting afresh. The physics step gets the same answer
  // but skips the cast while nothing it could meet has changed.
  bool GetIsAvailable() const;

  void Awake() override;
  void FixedUpdate() override;

 private:
  eng::Routine NotifyRemovalAtEndOfFrame();
  void ShowUnavailableSign(bool show);
  bool IsAvailableThisStep();
  bool BlockLiesAcross() const;

  // The state of the world the latest probe ran in: the physics scene, the blocks in
  // existence and the hole's own pose. All zero: no probe yet.
  struct ProbeStamp {
    unsigned long long scene = 0, blocks = 0, pose = 0;
    bool operator==(const ProbeStamp&) const = default;
  };
  ProbeStamp probedIn_;
  bool probeMetBlock_ = false;

  eng::Ref<Screws::Screw> screw;
  eng::Ref<Blocks::Block> block_;
  bool isAvailable = false;
};

}  // namespace VelkGames::Tavron::Screws
