/*
 * Breaks plate shapes into convex polygons, wound counter-clockwise. PlatePieces chooses the path:
 * a cell grid becomes merged rectangles, while other shapes go through their outline, which is
 * returned whole if convex and otherwise cut into triangles ear by ear. SplitIntoStrips is
 * separate and slices an outline by clipping it between pairs of parallel lines. The corner tests
 * rest on the sign of Cross, so an outline wound clockwise would give wrong answers.
 */
#include "game/puzzle/board/ConvexPieces.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "game/puzzle/levelfile/PlateGeometry.h"
#include "game/puzzle/levelfile/Polygon2D.h"

namespace VelkGames::Tavron::Board {

using Levels::BoardPoint;
using Levels::Polygon;

namespace {

// Compared with cross products, which are areas in square board units, not with lengths.
constexpr float kEpsilon = 1e-6f;

// Twice the signed area of the triangle o, a, b: positive for a left turn, so (0,0), (1,0), (0,1)
// gives 1, and zero when the three lie on one line.
float Cross(BoardPoint o, BoardPoint a, BoardPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

Polygon WithoutStraightPoints(const Polygon& outline) {
  Polygon kept;
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    const BoardPoint prev = outline[(i + n - 1) % n], here = outline[i], next = outline[(i + 1) % n];
    if (std::fabs(Cross(prev, here, next)) > kEpsilon) kept.push_back(here);
  }
  return kept;
}

bool InsideOrOnTriangle(BoardPoint p, BoardPoint a, BoardPoint b, BoardPoint c) {
  return Cross(a, b, p) >= -kEpsilon && Cross(b, c, p) >= -kEpsilon && Cross(c, a, p) >= -kEpsilon;
}

// A corner can be cut off when it turns left and no other corner lies in or on its triangle;
// otherwise the cut would cross the outline.
bool IsEar(const Polygon& ring, size_t i) {
  const size_t n = ring.size();
  const BoardPoint a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
  if (Cross(a, b, c) <= kEpsilon) return false;  // reflex or flat corner
  for (size_t j = 0; j < n; ++j) {
    if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
    if (InsideOrOnTriangle(ring[j], a, b, c)) return false;
  }
  return true;
}

// Keeps the part of the outline on the side of the line where `keep` is true.
template <class Keep, class Cut>
Polygon Clip(const Polygon& outline, Keep keep, Cut cut) {
  Polygon clipped;
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    const BoardPoint from = outline[i], to = outline[(i + 1) % n];
    const bool fromIn = keep(from), toIn = keep(to);
    if (fromIn) clipped.push_back(from);
    // An edge that crosses the line adds its crossing point after its start, so the result keeps
    // the order of the outline.
    if (fromIn != toIn) clipped.push_back(cut(from, to));
  }
  return clipped;
}

}  // namespace

bool IsConvex(const Polygon& outline) {
  const size_t n = outline.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    if (Cross(outline[i], outline[(i + 1) % n], outline[(i + 2) % n]) < -kEpsilon) return false;
  return true;
}

// Rows run downwards from topLeft. For example, the rows "##", "##", "#." give a rectangle two
// cells wide and two high, then a single cell below it.
std::vector<Polygon> GridPieces(const Levels::PlateGrid& grid) {
  // Runs by their column span; a run that continues the same span from the row above grows.
  struct Open {
    size_t firstRow;
    size_t lastRow;
  };
  std::map<std::pair<size_t, size_t>, Open> open;
  std::vector<std::pair<std::pair<size_t, size_t>, Open>> closed;
  for (size_t row = 0; row < grid.rows.size(); ++row) {
    const std::string& cells = grid.rows[row];
    std::map<std::pair<size_t, size_t>, Open> next;
    for (size_t col = 0; col < cells.size();) {
      if (cells[col] != '#') {
        ++col;
        continue;
      }
      size_t end = col;
      while (end < cells.size() && cells[end] == '#') ++end;
      const std::pair<size_t, size_t> span{col, end};
      auto above = open.find(span);
      // Only a run with the same start and the same end continues a rectangle; a wider or narrower
      // one starts afresh.
      if (above != open.end()) {
        next[span] = {above->second.firstRow, row};
        open.erase(above);
      } else {
        next[span] = {row, row};
      }
      col = end;
    }
    // Continued runs were erased above, so what remains in open ended on the previous row.
    for (auto& entry : open) closed.emplace_back(entry);
    open = std::move(next);
  }
  for (auto& entry : open) closed.emplace_back(entry);

  std::vector<Polygon> pieces;
  for (const auto& [span, rows] : closed) {
    const float left = grid.topLeft.x + static_cast<float>(span.first) * grid.cell;
    const float right = grid.topLeft.x + static_cast<float>(span.second) * grid.cell;
    const float top = grid.topLeft.y - static_cast<float>(rows.firstRow) * grid.cell;
    // The bottom edge lies one cell below the top of the last row, hence the added 1.
    const float bottom = grid.topLeft.y - static_cast<float>(rows.lastRow + 1) * grid.cell;
    pieces.push_back({{left, bottom}, {right, bottom}, {right, top}, {left, top}});
  }
  return pieces;
}

std::vector<Polygon> OutlinePieces(const Polygon& outline) {
  Polygon ring = WithoutStraightPoints(outline);
  if (ring.size() < 3) return {};
  if (IsConvex(ring)) return {ring};
  std::vector<Polygon> triangles;
  // Each pass cuts one triangle and drops one corner, so an L with 6 corners yields 3 ears and the
  // last triangle, 4 in all.
  while (ring.size() > 3) {
    const size_t n = ring.size();
    size_t ear = n;
    for (size_t i = 0; i < n && ear == n; ++i)
      if (IsEar(ring, i)) ear = i;
    if (ear == n) break;  // only a damaged outline has no ear; what is left goes whole
    triangles.push_back({ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  triangles.push_back(ring);
  return triangles;
}

std::vector<Polygon> PlatePieces(const Levels::LevelPlate& plate) {
  if (const auto* grid = std::get_if<Levels::PlateGrid>(&plate.shape)) return GridPieces(*grid);
  return OutlinePieces(Levels::PlateOutline(plate));
}

std::vector<Polygon> SplitIntoStrips(const Polygon& outline, int count) {
  if (outline.empty() || count < 1) return {};
  BoardPoint low = outline.front(), high = outline.front();
  for (const BoardPoint& p : outline) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // Strips advance along the longer side, and x wins a tie: an outline 4 wide and 2 high cut in 4
  // gives strips 1 wide.
  const int axis = (high.x - low.x) >= (high.y - low.y) ? 0 : 1;
  const float width = (high[axis] - low[axis]) / static_cast<float>(count);
  auto cutAt = [axis](float at) {
    return [axis, at](BoardPoint from, BoardPoint to) {
      // Clip asks for a cut only when the ends lie on different sides of the line, so the divisor
      // is not zero.
      const float t = (at - from[axis]) / (to[axis] - from[axis]);
      return from + (to - from) * t;
    };
  };
  std::vector<Polygon> strips;
  for (int i = 0; i < count; ++i) {
    const float from = low[axis] + width * static_cast<float>(i);
    // The last strip ends at the exact maximum, since summed widths could round to just short of
    // it and shave the edge.
    const float to = i + 1 == count ? high[axis] : from + width;
    Polygon strip = Clip(outline, [axis, from](BoardPoint p) { return p[axis] >= from; }, cutAt(from));
    strip = Clip(strip, [axis, to](BoardPoint p) { return p[axis] <= to; }, cutAt(to));
    // An empty strip still takes its place, so the index always matches the position along the
    // side.
    strips.push_back(strip.size() >= 3 ? std::move(strip) : Polygon{});
  }
  return strips;
}

}  // namespace VelkGames::Tavron::Board
