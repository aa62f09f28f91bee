/*
 * Works out a board's whole layout from a level file without making any object. PlanBoard goes
 * through plates, holes, screws and ropes in that order, because each list looks its names up in
 * the index filled by the one before. References become list positions, with kNone for a name that
 * leads nowhere. Entries that can't be built still take their place, so position i in a plan list
 * matches position i in the file's.
 */
#include "game/puzzle/board/BoardBlueprint.h"

#include <algorithm>
#include <unordered_map>

#include "game/puzzle/board/BoardDimensions.h"
#include "game/puzzle/board/ConvexPieces.h"
#include "game/puzzle/levelfile/BoardGeometry.h"
#include "game/puzzle/levelfile/PlateGeometry.h"

namespace VelkGames::Tavron::Board {

using namespace Levels;
namespace Dim = BoardDimensions;

namespace {

// Needs at least one point, so callers turn away empty outlines first. The result is the middle of
// the bounding box, not the mean of the points: x from 1 to 4 and y from 0 to 2 give (2.5, 1),
// however many corners crowd one side.
BoardPoint BoxCentre(const Polygon& outline) {
  BoardPoint low = outline.front(), high = outline.front();
  for (const BoardPoint& p : outline) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return (low + high) * 0.5f;
}

Polygon Shifted(const Polygon& outline, BoardPoint by) {
  Polygon moved;
  moved.reserve(outline.size());
  for (const BoardPoint& p : outline) moved.push_back(p - by);
  return moved;
}

// The outline stood up into a slab of the given thickness around z = 0, as hull vertices.
std::vector<eng::Vector3> Slab(const Polygon& outline, float thickness) {
  std::vector<eng::Vector3> vertices;
  vertices.reserve(outline.size() * 2);
  for (const BoardPoint& p : outline) {
    vertices.emplace_back(p.x, p.y, -thickness / 2);
    vertices.emplace_back(p.x, p.y, thickness / 2);
  }
  return vertices;
}

// A plate must reach EXIT_OVERLAP into an exit for it to count (the validator's rule), so one
// that slides along an exit's edge passes by.
BoardPoint ExitTriggerSize(const LevelExit& exit) {
  // The half-size floor takes over on an axis shorter than four overlaps, so a thin exit still
  // keeps a trigger there.
  const BoardPoint size = exit.box.size;
  return glm::max(size / 2.0f, size - 2.0f * EXIT_OVERLAP);
}

std::string ExitName(const LevelExit& exit, size_t index) {
  return exit.side ? std::string("Exit ") + BoardSideName(*exit.side) : "Exit " + std::to_string(index);
}

// Starts at 0, so a level with neither plates nor ice still seats its screw heads one spacing in
// front of the board.
int TopLayer(const LevelFile& level) {
  int top = 0;
  for (const LevelPlate& plate : level.plates) top = std::max(top, plate.layer);
  for (const LevelIce& ice : level.ice) top = std::max(top, ice.layer);
  return top;
}

// A name's entry; a name given twice keeps the later one.
using NameIndex = std::unordered_map<std::string, int>;

int Lookup(const NameIndex& names, const std::string& name) {
  const auto found = names.find(name);
  return found == names.end() ? kNone : found->second;
}

PlatePlan PlanPlate(const LevelPlate& plate) {
  PlatePlan plan;
  const Polygon outline = PlateOutline(plate);
  if (outline.empty()) return plan;  // the validator names the fault; nothing to build
  const BoardPoint centre = BoxCentre(outline);
  plan.built = true;
  plan.position = eng::Vector3(centre.x, centre.y, LayerZ(plate.layer));
  plan.outline = Shifted(outline, centre);
  // Each piece shifts by the whole plate's centre, not by its own, so the colliders stay lined up
  // with the drawn outline.
  for (const Polygon& piece : PlatePieces(plate)) plan.hulls.push_back(Slab(Shifted(piece, centre), Dim::PLATE_THICKNESS));
  // Forward is the travel direction in the board's plane and up points towards the camera; being
  // at right angles, they leave the forward axis exactly on the travel direction.
  plan.direction = eng::QuaternionLookRotation({plate.direction.x, plate.direction.y, 0}, {0, 0, -1});
  return plan;
}

IcePlan PlanIce(const LevelIce& ice) {
  IcePlan plan;
  if (ice.area.size() < 3) return plan;
  const BoardPoint centre = BoxCentre(ice.area);
  const Polygon area = Shifted(ice.area, centre);
  plan.built = true;
  plan.position = eng::Vector3(centre.x, centre.y, LayerZ(ice.layer));
  plan.hull = Slab(area, Dim::ICE_THICKNESS);
  plan.strips = SplitIntoStrips(area, ice.pieces);
  return plan;
}

}  // namespace

BoardBlueprint PlanBoard(std::shared_ptr<const LevelFile> level) {
  BoardBlueprint blueprint;
  const LevelFile& file = *level;
  // The reference taken above stays valid after this move, since the blueprint now owns the same
  // level object.
  blueprint.level = std::move(level);
  blueprint.boardOutline = BoardOutline(file.board);
  blueprint.screwSeatZ = -static_cast<float>(TopLayer(file) + 1) * LAYER_SPACING;

  NameIndex plateOfHole;
  for (size_t i = 0; i < file.plates.size(); ++i) {
    blueprint.plates.push_back(PlanPlate(file.plates[i]));
    // The holes of a plate that isn't built stay out of the index, so unless a built plate also
    // lists them they are planned as the board's own.
    if (!blueprint.plates.back().built) continue;
    for (const PlateHole& hole : file.plates[i].holes) plateOfHole[hole.hole] = static_cast<int>(i);
  }

  NameIndex holes;
  for (size_t i = 0; i < file.holes.size(); ++i) {
    blueprint.holes.push_back({Lookup(plateOfHole, file.holes[i].name)});
    holes[file.holes[i].name] = static_cast<int>(i);
  }

  NameIndex screws;
  for (size_t i = 0; i < file.screws.size(); ++i) {
    blueprint.screws.push_back({Lookup(holes, file.screws[i].hole)});
    // A screw without a hole is never made, so it gets no entry and a rope naming it resolves to
    // kNone.
    if (blueprint.screws.back().hole != kNone) screws[file.screws[i].name] = static_cast<int>(i);
  }

  for (const LevelRope& rope : file.ropes)
    blueprint.ropes.push_back({Lookup(screws, rope.firstScrew), Lookup(screws, rope.secondScrew)});
  for (const LevelIce& ice : file.ice) blueprint.ice.push_back(PlanIce(ice));
  for (size_t i = 0; i < file.exits.size(); ++i) {
    const LevelExit& exit = file.exits[i];
    const BoardPoint size = ExitTriggerSize(exit);
    blueprint.exits.push_back({ExitName(exit, i), {exit.box.centre.x, exit.box.centre.y, 0},
                               {size.x, size.y, Dim::EXIT_THICKNESS}});
  }
  return blueprint;
}

}  // namespace VelkGames::Tavron::Board
