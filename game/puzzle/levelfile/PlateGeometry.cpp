#include "game/puzzle/levelfile/PlateGeometry.h"

#include "game/puzzle/levelfile/BoardGeometry.h"
#include "game/puzzle/levelfile/GridOutline.h"

#include <algorithm>

namespace VelkGames::Tavron::Levels {

namespace {

struct OutlineOfShape {
  Polygon operator()(const PlateGrid& grid) const { return TraceGridOutline(grid).outline; }
  Polygon operator()(const Polygon& polygon) const {
    if (CheckOutline(polygon).problem != OutlineProblem::None) return {};
    return CounterClockwise(WithoutClosingPoint(polygon));
  }
};

// The part of the exit a plate must reach into, so that touching its edge does not count.
Polygon ExitCore(const LevelExit& exit) {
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

Span PlateExtentAlongDirection(const LevelPlate& plate) { return ProjectOnto(PlateOutline(plate), plate.direction); }

float SlideDistanceToClear(const LevelPlate& plate, const BoardSize& board) {
  const Polygon outline = PlateOutline(plate);
  if (outline.empty()) return 0;
  return static_cast<float>(LastContact(outline, plate.direction, BoardOutline(board)).value_or(0.0));
}

bool SlidesIntoExit(const LevelPlate& plate, const LevelExit& exit) {
  return SlidesIntoExit(PlateOutline(plate), plate.direction, exit);
}

bool SlidesIntoExit(const Polygon& plateOutline, BoardPoint direction, const LevelExit& exit) {
  return !plateOutline.empty() && LastContact(plateOutline, direction, ExitCore(exit)).has_value();
}

bool StartsInExit(const LevelPlate& plate, const LevelExit& exit) { return StartsInExit(PlateOutline(plate), exit); }

bool StartsInExit(const Polygon& plateOutline, const LevelExit& exit) {
  return Intersects(plateOutline, ExitCore(exit));
}

}  // namespace VelkGames::Tavron::Levels
