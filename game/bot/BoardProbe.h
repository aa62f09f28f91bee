#pragma once
// A read-only look at a live board, by its root: holes by name and where to tap them, whether
// anything on it still moves, whether it is stuck, which plates are left, which moves are
// open, and a key that names its state. The tools, the tests and the autoplay bot all read
// boards through it; the rules themselves stay in the board's own components.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"

namespace eng {
class Camera;
}
namespace VelkGames::Tavron {
class LevelHandler;
}
namespace VelkGames::Tavron::Board {
class BoardIndex;
}
namespace VelkGames::Tavron::Blocks {
class Block;
}
namespace VelkGames::Tavron::Screws {
class Slot;
class Screw;
}  // namespace VelkGames::Tavron::Screws

namespace VelkGames::Tavron::Bot {

// One move of the puzzle: lift the screw in hole `from`, drive it into hole `to` (two taps).
struct HoleMove {
  std::string from;
  std::string to;
  bool operator==(const HoleMove&) const = default;
};

class BoardProbe {
 public:
  // `root` carries the board's name index and outcome watcher (the board builder puts them
  // there). The board's pieces are listed once: a board gains none, and a plate that leaves
  // is only switched off.
  explicit BoardProbe(const eng::GameObject& root);

  bool valid() const { return index_ && handler_; }

  Screws::Slot* Hole(std::string_view name) const;
  Blocks::Block* Plate(std::string_view name) const;
  // How many pieces of each sheet of ice have broken, in the file's order.
  std::vector<int> IceBroken() const;
  static std::string NameOf(const Screws::Slot* hole);
  static std::string NameOf(const Screws::Screw* screw);
  // Where on the screen a finger must touch to tap the hole; false when the hole is unknown
  // or lies behind the camera.
  bool TapPoint(std::string_view hole, const eng::Camera& camera, eng::Vector2& screen) const;

  // A screw still lifting, lowering or straining at its rope: only its looks change, it
  // already sits where it will stay.
  bool ScrewsAnimating() const;
  // A released plate still gliding up to an obstacle.
  bool PlatesGliding() const;
  // A released plate sliding with nothing in its way (the watcher counts the board as changing).
  bool AnyPlateSliding() const;
  bool AnyHoleAvailable() const;
  // Every hole taken or covered and no plate sliding freely: the watcher's clock is running.
  bool Stuck() const { return !AnyHoleAvailable() && !AnyPlateSliding(); }
  // Positions of the plates still on the board, to tell when gliding plates have come to rest.
  std::vector<eng::Vector3> PlatePositions() const;

  std::vector<std::string> PlatesLeft() const;
  int ScrewsOnPlates() const;
  // Released plates held up by something in their way.
  int PlatesWaiting() const;
  // Pinned plates' screws: how many a plate still has, by plate name (0 for a released plate).
  int ScrewsPinning(const Blocks::Block* plate) const;
  // Every move that the board would carry out now: a screw's hole to an available hole, within
  // the rope's reach for a tied screw. Sorted by hole names.
  std::vector<HoleMove> Moves() const;
  // Names the board's state: what each hole holds, each plate pinned, out or where it rests,
  // the ice broken. Untied screws are alike; the two screws of a rope are one pair.
  std::string StateKey() const;

 private:
  template <class T>
  struct Named {
    eng::Ref<T> piece;
    std::string name;
  };
  template <class T>
  static std::vector<Named<T>> ListByName(const std::vector<T*>& pieces);

  Board::BoardIndex* index_ = nullptr;
  LevelHandler* handler_ = nullptr;
  std::vector<Named<Blocks::Block>> plates_;  // out ones too
  std::vector<Named<Screws::Screw>> screws_;
  std::vector<Named<Screws::Slot>> holes_;
};

}  // namespace VelkGames::Tavron::Bot
