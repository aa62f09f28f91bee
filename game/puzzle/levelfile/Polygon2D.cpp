#include "game/puzzle/levelfile/Polygon2D.h"

// Boost 1.74's robustness policy trips GCC 12's -Wmaybe-uninitialized at -O2, a known false
// alarm inside the library; it stays switched on for our own code.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <cmath>

namespace VelkGames::Tavron::Levels {

namespace bg = boost::geometry;
using GeoPoint = bg::model::d2::point_xy<double>;
using GeoPolygon = bg::model::polygon<GeoPoint, /*ClockWise=*/false, /*Closed=*/true>;

namespace {

// Whether every point lies on the line through the first two (which differ).
bool AllOnOneLine(const Polygon& outline) {
  const double ax = double{outline[1].x} - outline[0].x, ay = double{outline[1].y} - outline[0].y;
  const double length = std::hypot(ax, ay);
  for (const BoardPoint& p : outline) {
    const double bx = double{p.x} - outline[0].x, by = double{p.y} - outline[0].y;
    if (std::fabs(ax * by - ay * bx) > 1e-9 * length * std::max(1.0, std::hypot(bx, by))) return false;
  }
  return true;
}

GeoPolygon ToGeometry(const Polygon& outline) {
  GeoPolygon polygon;
  for (const BoardPoint& p : outline) bg::append(polygon.outer(), GeoPoint(p.x, p.y));
  if (!outline.empty()) bg::append(polygon.outer(), GeoPoint(outline.front().x, outline.front().y));
  bg::correct(polygon);
  return polygon;
}

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// The ray's parameters where it meets the segment a-b: one for a crossing, the far end for
// a segment lying along the ray.
std::optional<double> RayMeetsSegment(BoardPoint origin, BoardPoint direction, BoardPoint a, BoardPoint b) {
  const double dx = direction.x, dy = direction.y;
  const double ex = double{b.x} - a.x, ey = double{b.y} - a.y;
  const double ox = double{a.x} - origin.x, oy = double{a.y} - origin.y;
  const double denominator = Cross(dx, dy, ex, ey);
  const double edgeLength = std::hypot(ex, ey);
  constexpr double kParallel = 1e-12;
  constexpr double kOnEnd = 1e-9;
  if (std::fabs(denominator) > kParallel * edgeLength) {
    const double t = Cross(ox, oy, ex, ey) / denominator;
    const double s = Cross(ox, oy, dx, dy) / denominator;
    if (s < -kOnEnd || s > 1 + kOnEnd || t < -kOnEnd) return std::nullopt;
    return std::max(t, 0.0);
  }
  // Parallel: it counts only when the segment lies on the ray's line.
  if (std::fabs(Cross(ox, oy, dx, dy)) > 1e-7 * std::max(1.0, std::hypot(ox, oy))) return std::nullopt;
  const double far = std::max(ox * dx + oy * dy, (double{b.x} - origin.x) * dx + (double{b.y} - origin.y) * dy);
  if (far < -kOnEnd) return std::nullopt;
  return std::max(far, 0.0);
}

}  // namespace

double SignedArea(const Polygon& outline) {
  double twice = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const BoardPoint& a = outline[i];
    const BoardPoint& b = outline[(i + 1) % outline.size()];
    twice += Cross(a.x, a.y, b.x, b.y);
  }
  return twice / 2;
}

Polygon CounterClockwise(Polygon outline) {
  if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
  return outline;
}

Polygon WithoutClosingPoint(Polygon outline) {
  if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
  return outline;
}

OutlineCheck CheckOutline(const Polygon& points) {
  const Polygon outline = WithoutClosingPoint(points);
  for (std::size_t i = 1; i < outline.size(); ++i)
    if (outline[i] == outline[i - 1]) return {OutlineProblem::RepeatedPoint, i};
  if (outline.size() < 3) return {OutlineProblem::TooFewPoints};
  bg::validity_failure_type failure = bg::no_failure;
  bg::is_valid(ToGeometry(outline), failure);
  // Boost reads points on one line as a spike.
  if (AllOnOneLine(outline)) return {OutlineProblem::NoArea};
  switch (failure) {
    case bg::no_failure: return {};
    case bg::failure_few_points: return {OutlineProblem::TooFewPoints};
    case bg::failure_wrong_topological_dimension: return {OutlineProblem::NoArea};
    case bg::failure_spikes: return {OutlineProblem::FoldsBack};
    default: return {OutlineProblem::CrossesItself};
  }
}

bool Contains(const Polygon& outline, BoardPoint point, float tolerance) {
  if (outline.size() < 3) return false;
  return bg::distance(GeoPoint(point.x, point.y), ToGeometry(outline)) <= tolerance;
}

bool Intersects(const Polygon& a, const Polygon& b) {
  if (a.size() < 3 || b.size() < 3) return false;
  return bg::intersects(ToGeometry(a), ToGeometry(b));
}

std::optional<double> LastBoundaryHit(BoardPoint origin, BoardPoint direction, const Polygon& outline) {
  std::optional<double> last;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const auto hit = RayMeetsSegment(origin, direction, outline[i], outline[(i + 1) % outline.size()]);
    if (hit && (!last || *hit > *last)) last = hit;
  }
  return last;
}

// The last moment two outlines touch has a corner of one on the other's edge, so it is
// enough to follow every corner of each along the motion seen from the other.
std::optional<double> LastContact(const Polygon& moving, BoardPoint direction, const Polygon& fixed) {
  std::optional<double> last;
  const auto keep = [&last](std::optional<double> hit) {
    if (hit && (!last || *hit > *last)) last = hit;
  };
  for (const BoardPoint& corner : moving) keep(LastBoundaryHit(corner, direction, fixed));
  for (const BoardPoint& corner : fixed) keep(LastBoundaryHit(corner, -direction, moving));
  return last;
}

Span ProjectOnto(const Polygon& outline, BoardPoint axis) {
  if (outline.empty()) return {};
  Span span{glm::dot(outline.front(), axis), glm::dot(outline.front(), axis)};
  for (const BoardPoint& p : outline) {
    span.min = std::min(span.min, glm::dot(p, axis));
    span.max = std::max(span.max, glm::dot(p, axis));
  }
  return span;
}

}  // namespace VelkGames::Tavron::Levels
