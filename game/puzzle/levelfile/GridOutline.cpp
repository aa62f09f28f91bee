#include "game/puzzle/levelfile/GridOutline.h"

#include "game/puzzle/levelfile/Polygon2D.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <vector>

namespace VelkGames::Tavron::Levels {

namespace bg = boost::geometry;
using CellPoint = bg::model::d2::point_xy<double>;
using CellPolygon = bg::model::polygon<CellPoint, /*ClockWise=*/false, /*Closed=*/true>;
using CellShape = bg::model::multi_polygon<CellPolygon>;

namespace {

// Works in whole cell units, x to the right and y = -row, so every corner is exact and the
// union never meets a rounding error.
CellPolygon RunPolygon(std::size_t row, std::size_t firstColumn, std::size_t endColumn) {
  const double top = -static_cast<double>(row), bottom = top - 1;
  const double left = static_cast<double>(firstColumn), right = static_cast<double>(endColumn);
  CellPolygon run;
  for (const auto& [x, y] : {std::pair{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}})
    bg::append(run.outer(), CellPoint(x, y));
  return run;
}

CellShape UnionOfFilledCells(const PlateGrid& grid) {
  CellShape shape;
  for (std::size_t row = 0; row < grid.rows.size(); ++row) {
    const std::string& cells = grid.rows[row];
    for (std::size_t column = 0; column < cells.size();) {
      if (cells[column] != '#') {
        ++column;
        continue;
      }
      std::size_t end = column;
      while (end < cells.size() && cells[end] == '#') ++end;
      CellShape merged;
      bg::union_(shape, RunPolygon(row, column, end), merged);
      shape = std::move(merged);
      column = end;
    }
  }
  return shape;
}

bool Collinear(const CellPoint& a, const CellPoint& b, const CellPoint& c) {
  return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x()) == 0;
}

// The ring's corners only: the union keeps cell corners that lie along a straight edge.
std::vector<CellPoint> Corners(const CellPolygon::ring_type& closedRing) {
  std::vector<CellPoint> ring(closedRing.begin(), closedRing.end() - 1);
  for (bool removed = true; removed && ring.size() > 3;) {
    removed = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const auto& before = ring[(i + ring.size() - 1) % ring.size()];
      const auto& after = ring[(i + 1) % ring.size()];
      if (Collinear(before, ring[i], after)) {
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
        break;
      }
    }
  }
  return ring;
}

// A ring that passes one corner twice pinches there: cells meeting only at that corner close
// a gap between them, which the union may leave in the outer ring instead of as a hole.
bool PassesACornerTwice(const std::vector<CellPoint>& ring) {
  for (std::size_t i = 0; i < ring.size(); ++i)
    for (std::size_t j = i + 1; j < ring.size(); ++j)
      if (bg::equals(ring[i], ring[j])) return true;
  return false;
}

}  // namespace

GridOutline TraceGridOutline(const PlateGrid& grid) {
  const CellShape shape = UnionOfFilledCells(grid);
  if (shape.empty()) return {GridProblem::NoFilledCell, {}};
  if (shape.size() > 1) return {GridProblem::NotJoined, {}};
  if (!shape.front().inners().empty()) return {GridProblem::EnclosesGap, {}};
  const std::vector<CellPoint> corners = Corners(shape.front().outer());
  if (PassesACornerTwice(corners)) return {GridProblem::EnclosesGap, {}};
  Polygon outline;
  for (const CellPoint& corner : corners) {
    outline.push_back({grid.topLeft.x + static_cast<float>(corner.x()) * grid.cell,
                       grid.topLeft.y + static_cast<float>(corner.y()) * grid.cell});
  }
  return {GridProblem::None, CounterClockwise(std::move(outline))};
}

}  // namespace VelkGames::Tavron::Levels
