/*
 * Turns a plate's stored shape into an outline and answers questions about its place and slide by
 * passing that outline to the polygon functions. The overloads that take a plate rebuild the
 * outline on each call, while those that take an outline let a caller reuse one it holds. A faulty
 * shape or a direction without length gives an empty, zero or false answer, not an error.
 */
#include "game/puzzle/levelfile/PlateGeometry.h"

#include "game/puzzle/levelfile/BoardGeometry.h"
#include "game/puzzle/levelfile/GridOutline.h"

#include <algorithm>

namespace VelkGames::Tavron::Levels {

namespace {

// Visitor with one overload per kind of shape, so a new kind fails to compile until it is handled
// here.
struct OutlineOfShape {
  Polygon operator()(const PlateGrid& grid) const { return TraceGridOutline(grid).outline; }
  Polygon operator()(const Polygon& polygon) const {
    if (CheckOutline(polygon).problem != OutlineProblem::None) return {};
    return CounterClockwise(WithoutClosingPoint(polygon));
  }
};

// The file reader gives unit directions; a model built in code may not.
std::optional<BoardPoint> UnitDirection(BoardPoint direction) {
  const float length = glm::length(direction);
  // Written as a negated comparison so that a NaN length is refused too.
  if (!(length > 1e-6f)) return std::nullopt;
  return direction / length;
}

// The part of the exit a plate must reach into, so that touching its edge does not count.
Polygon ExitCore(const LevelExit& exit) {
  // The centre stays, so each side moves in by EXIT_OVERLAP: a width of 1 becomes 0.998. Below
  // 0.004 half the size is larger and wins, so a width of 0.001 becomes 0.0005 instead of
  // negative.
  BoardBox core = exit.box;
  core.size.x = std::max(core.size.x / 2, core.size.x - 2 * EXIT_OVERLAP);
  core.size.y = std::max(core.size.y / 2, core.size.y - 2 * EXIT_OVERLAP);
  return BoxOutline(core);
}

}  // namespace

Polygon PlateOutline(const LevelPlate& plate) { return std::visit(OutlineOfShape{}, plate.shape); }

bool PlateContains(const LevelPlate& plate, BoardPoint point) {
  return Contains(PlateOutline(plate), point, ON_PLATE_TOLERANCE);
}

Span PlateExtentAlongDirection(const LevelPlate& plate) {
  const auto direction = UnitDirection(plate.direction);
  return direction ? ProjectOnto(PlateOutline(plate), *direction) : Span{};
}

float SlideDistanceToClear(const LevelPlate& plate, const BoardSize& board) {
  const Polygon outline = PlateOutline(plate);
  const auto direction = UnitDirection(plate.direction);
  if (outline.empty() || !direction) return 0;
  // No contact ahead means the plate is already clear of the board, hence 0.
  return static_cast<float>(LastContact(outline, *direction, BoardOutline(board)).value_or(0.0));
}

bool SlidesIntoExit(const LevelPlate& plate, const LevelExit& exit) {
  return SlidesIntoExit(PlateOutline(plate), plate.direction, exit);
}

bool SlidesIntoExit(const Polygon& plateOutline, BoardPoint direction, const LevelExit& exit) {
  const auto unit = UnitDirection(direction);
  return !plateOutline.empty() && unit && LastContact(plateOutline, *unit, ExitCore(exit)).has_value();
}

bool StartsInExit(const LevelPlate& plate, const LevelExit& exit) { return StartsInExit(PlateOutline(plate), exit); }

bool StartsInExit(const Polygon& plateOutline, const LevelExit& exit) {
  return Intersects(plateOutline, ExitCore(exit));
}

}  // namespace VelkGames::Tavron::Levels
