#include "game/puzzle/levelfile/GridOutline.h"

#include "game/puzzle/levelfile/Polygon2D.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace VelkGames::Tavron::Levels {

namespace {

// Grid lines are counted in whole cells: column line i from the left, row line j from the
// top. Working on whole numbers keeps every corner exact and the work linear in the cells.
struct Corner {
  int i = 0, j = 0;
  bool operator==(const Corner&) const = default;
};

int LongestRow(const std::vector<std::string>& rows) {
  std::size_t longest = 0;
  for (const std::string& row : rows) longest = std::max(longest, row.size());
  return static_cast<int>(longest);
}

class CellGrid {
 public:
  explicit CellGrid(const std::vector<std::string>& rows)
      : rows_(static_cast<int>(rows.size())), columns_(LongestRow(rows)), cells_(rows) {}

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  // Outside the grid, and past the end of a short row, counts as empty.
  bool Filled(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return false;
    const std::string& cells = cells_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() && cells[static_cast<std::size_t>(column)] == '#';
  }

 private:
  int rows_, columns_;
  const std::vector<std::string>& cells_;
};

constexpr std::pair<int, int> kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Visits the cells reachable from start through side neighbours that pass the test, within
// the grid grown by `margin` cells on every side; returns how many it reached.
template <typename Passes>
int FloodCount(const CellGrid& grid, int margin, std::pair<int, int> start, Passes passes) {
  const int rows = grid.Rows() + 2 * margin, columns = grid.Columns() + 2 * margin;
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(rows * columns), 0);
  std::vector<std::pair<int, int>> open{start};
  seen[static_cast<std::size_t>((start.first + margin) * columns + start.second + margin)] = 1;
  int reached = 0;
  while (!open.empty()) {
    const auto [row, column] = open.back();
    open.pop_back();
    ++reached;
    for (const auto& [dr, dc] : kSides) {
      const int r = row + dr, c = column + dc;
      if (r < -margin || r >= grid.Rows() + margin || c < -margin || c >= grid.Columns() + margin) continue;
      auto& mark = seen[static_cast<std::size_t>((r + margin) * columns + c + margin)];
      if (mark || !passes(r, c)) continue;
      mark = 1;
      open.emplace_back(r, c);
    }
  }
  return reached;
}

GridProblem FindProblem(const CellGrid& grid) {
  int filled = 0;
  std::pair<int, int> first{0, 0};
  for (int r = 0; r < grid.Rows(); ++r)
    for (int c = 0; c < grid.Columns(); ++c)
      if (grid.Filled(r, c) && filled++ == 0) first = {r, c};
  if (filled == 0) return GridProblem::NoFilledCell;
  const auto isFilled = [&grid](int r, int c) { return grid.Filled(r, c); };
  if (FloodCount(grid, 0, first, isFilled) != filled) return GridProblem::NotJoined;
  // Every empty cell must reach the ring of empty cells around the grid.
  const int emptyAround = (grid.Rows() + 2) * (grid.Columns() + 2) - filled;
  const auto isEmpty = [&grid](int r, int c) { return !grid.Filled(r, c); };
  if (FloodCount(grid, 1, {-1, -1}, isEmpty) != emptyAround) return GridProblem::EnclosesGap;
  return GridProblem::None;
}

// The boundary edges of the filled cells, each running counter-clockwise round its cell
// (y up), keyed by the corner it starts from. A shape that is one piece without gaps has
// exactly one edge leaving each of its boundary corners.
std::vector<Corner> TraceBoundary(const CellGrid& grid) {
  const int lineColumns = grid.Columns() + 1;
  const auto key = [lineColumns](Corner corner) { return static_cast<std::size_t>(corner.j * lineColumns + corner.i); };
  std::vector<Corner> next(static_cast<std::size_t>((grid.Rows() + 1) * lineColumns), Corner{-1, -1});
  Corner start{-1, -1};
  const auto edge = [&](Corner from, Corner to) {
    next[key(from)] = to;
    start = from;
  };
  for (int r = 0; r < grid.Rows(); ++r) {
    for (int c = 0; c < grid.Columns(); ++c) {
      if (!grid.Filled(r, c)) continue;
      if (!grid.Filled(r + 1, c)) edge({c, r + 1}, {c + 1, r + 1});  // bottom, to the right
      if (!grid.Filled(r, c + 1)) edge({c + 1, r + 1}, {c + 1, r});  // right side, upwards
      if (!grid.Filled(r - 1, c)) edge({c + 1, r}, {c, r});          // top, to the left
      if (!grid.Filled(r, c - 1)) edge({c, r}, {c, r + 1});          // left side, downwards
    }
  }
  std::vector<Corner> ring;
  for (Corner at = start; ring.empty() || !(at == start); at = next[key(at)]) ring.push_back(at);
  return ring;
}

// Keeps the corners where the boundary turns.
std::vector<Corner> Turns(const std::vector<Corner>& ring) {
  std::vector<Corner> turns;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const Corner& before = ring[(k + ring.size() - 1) % ring.size()];
    const Corner& at = ring[k];
    const Corner& after = ring[(k + 1) % ring.size()];
    const bool straight = (at.i - before.i) == (after.i - at.i) && (at.j - before.j) == (after.j - at.j);
    if (!straight) turns.push_back(at);
  }
  return turns;
}

}  // namespace

GridOutline TraceGridOutline(const PlateGrid& grid) {
  const CellGrid cells(grid.rows);
  if (const GridProblem problem = FindProblem(cells); problem != GridProblem::None) return {problem, {}};
  Polygon outline;
  for (const Corner& corner : Turns(TraceBoundary(cells))) {
    outline.push_back({grid.topLeft.x + static_cast<float>(corner.i) * grid.cell,
                       grid.topLeft.y - static_cast<float>(corner.j) * grid.cell});
  }
  return {GridProblem::None, CounterClockwise(std::move(outline))};
}

}  // namespace VelkGames::Tavron::Levels
