#pragma once
// What the board builder works out from a level file before it makes any object: every
// outline, convex piece and collider hull, every strip of ice, and which plate, hole and
// screw each name stands for. A board's template works it out once, so each copy of the
// board (every load and restart of the level) only makes objects.
//
// Names given twice resolve as the builder always did: the later one counts.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/puzzle/levelfile/LevelFile.h"

namespace VelkGames::Tavron::Board {

inline constexpr int kNone = -1;

struct PlatePlan {
  bool built = false;                // false: its shape is not valid and nothing is made
  eng::Vector3 position{0};          // under the board's root
  Levels::Polygon outline;           // about the plate's own origin
  std::vector<std::vector<eng::Vector3>> hulls;  // one collider per convex piece
  eng::Quaternion direction{1, 0, 0, 0};         // the "Direction" child's turn
};

struct HolePlan {
  int plate = kNone;  // the built plate it lies in
};

struct ScrewPlan {
  int hole = kNone;
};

struct RopePlan {
  int first = kNone, second = kNone;  // screws
};

struct IcePlan {
  bool built = false;
  eng::Vector3 position{0};
  std::vector<eng::Vector3> hull;
  std::vector<Levels::Polygon> strips;
};

struct ExitPlan {
  std::string name;
  eng::Vector3 position{0};
  eng::Vector3 triggerSize{0};
};

struct BoardBlueprint {
  std::shared_ptr<const Levels::LevelFile> level;
  Levels::Polygon boardOutline;
  float screwSeatZ = 0;  // in front of the topmost layer: where a screw's head starts out
  std::vector<PlatePlan> plates;  // in the file's order, as every list here
  std::vector<HolePlan> holes;
  std::vector<ScrewPlan> screws;
  std::vector<RopePlan> ropes;
  std::vector<IcePlan> ice;
  std::vector<ExitPlan> exits;
};

BoardBlueprint PlanBoard(std::shared_ptr<const Levels::LevelFile> level);

}  // namespace VelkGames::Tavron::Board
