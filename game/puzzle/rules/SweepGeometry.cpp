#include "game/puzzle/rules/SweepGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace VelkGames::Tavron::Rules {

namespace {

constexpr double kParallel = 1e-12;
// A disc that never sinks deeper than this into the piece only grazes it, as the physics
// sweep measures it (it looks a little beyond the touch for the shapes coming nearer).
constexpr double kGrazeDepth = 1e-4;
// A vertex this close to the other piece's outline counts as on it.
constexpr double kOnOutline = 1e-5;

Point OutwardNormal(Point from, Point to) { return {to.y - from.y, from.x - to.x}; }

// Narrows [lo, hi] to the t with low <= s - t * k <= high.
void ClipSlab(double s, double k, double low, double high, double& lo, double& hi) {
  if (std::fabs(k) < kParallel) {
    if (s < low || s > high) lo = kNever, hi = -kNever;
    return;
  }
  double a = (s - high) / k, b = (s - low) / k;
  if (a > b) std::swap(a, b);
  lo = std::max(lo, a);
  hi = std::min(hi, b);
}

void Widen(ContactSpan& span, double lo, double hi) {
  if (lo > hi) return;
  span.enter = std::min(span.enter, lo);
  span.exit = std::max(span.exit, hi);
}

// How far outside the piece (moved by `shift`) the point lies; not above 0 inside it.
double OutsideBy(const ConvexPiece& piece, Point p, Point shift = Point(0)) {
  double worst = -kNever;
  p -= shift;
  for (size_t i = 0; i < piece.size(); ++i) {
    const Point a = piece[i], b = piece[(i + 1) % piece.size()];
    const Point n = OutwardNormal(a, b);
    const double length = glm::length(n);
    if (length > 0) worst = std::max(worst, glm::dot(n, p - a) / length);
  }
  return worst;
}

void Project(const ConvexPiece& piece, Point axis, double& low, double& high) {
  low = kNever, high = -kNever;
  for (const Point& p : piece) {
    const double at = glm::dot(p, axis);
    low = std::min(low, at);
    high = std::max(high, at);
  }
}

}  // namespace

ConvexPiece Shifted(const ConvexPiece& piece, Point by) {
  ConvexPiece moved(piece);
  for (Point& p : moved) p += by;
  return moved;
}

// Where the piece lies within `radius` of `centre`, grazing or not.
static ContactSpan DiscReach(const ConvexPiece& piece, Point direction, Point centre, double radius);

ContactSpan DiscContact(const ConvexPiece& piece, Point direction, Point centre, double radius) {
  ContactSpan span = DiscReach(piece, direction, centre, radius);
  if (!span.empty()) span.grazing = radius <= kGrazeDepth || DiscReach(piece, direction, centre, radius - kGrazeDepth).empty();
  return span;
}

static ContactSpan DiscReach(const ConvexPiece& piece, Point direction, Point centre, double radius) {
  // The disc's centre seen from the piece runs back along the line centre - t * direction;
  // it touches while it lies in the piece grown by the radius. That grown shape is convex,
  // the union of the piece, a disc at each corner and a band along each edge, so the span is
  // the smallest entry and the largest exit of those parts.
  ContactSpan span;
  const size_t n = piece.size();
  if (n < 3) return span;

  double lo = -kNever, hi = kNever;
  for (size_t i = 0; i < n; ++i) {
    const Point a = piece[i], b = piece[(i + 1) % n];
    const Point normal = OutwardNormal(a, b);
    ClipSlab(glm::dot(normal, centre - a), glm::dot(normal, direction), -kNever, 0, lo, hi);
  }
  Widen(span, lo, hi);

  for (size_t i = 0; i < n; ++i) {
    const Point a = piece[i], b = piece[(i + 1) % n];
    const Point w = centre - a;
    const double along = glm::dot(w, direction);
    const double reach = along * along - (glm::dot(w, w) - radius * radius);
    if (reach >= 0) Widen(span, along - std::sqrt(reach), along + std::sqrt(reach));

    const double length = glm::length(b - a);
    if (length <= 0) continue;
    const Point edge = (b - a) / length, normal = OutwardNormal(a, b) / length;
    double bandLo = -kNever, bandHi = kNever;
    ClipSlab(glm::dot(w, edge), glm::dot(direction, edge), 0, length, bandLo, bandHi);
    ClipSlab(glm::dot(w, normal), glm::dot(direction, normal), -radius, radius, bandLo, bandHi);
    Widen(span, bandLo, bandHi);
  }
  return span;
}

ContactSpan PieceContact(const ConvexPiece& moving, Point direction, const ConvexPiece& fixed, Point fixedShift) {
  // Separating axes: the two overlap exactly while they overlap along every edge normal of both.
  double lo = -kNever, hi = kNever;
  bool overlaps = true;  // overlapping somewhere, not only touching
  for (const ConvexPiece* owner : {&moving, &fixed}) {
    const ConvexPiece& piece = *owner;
    for (size_t i = 0; i < piece.size() && lo <= hi; ++i) {
      const Point axis = OutwardNormal(piece[i], piece[(i + 1) % piece.size()]);
      double m0, m1, f0, f1;
      Project(moving, axis, m0, m1);
      Project(fixed, axis, f0, f1);
      f0 += glm::dot(fixedShift, axis);
      f1 += glm::dot(fixedShift, axis);
      const double speed = glm::dot(direction, axis);
      if (std::fabs(speed) < kParallel) {
        if (m0 > f1 || m1 < f0) return {};
        if (m0 >= f1 - kOnOutline || m1 <= f0 + kOnOutline) overlaps = false;
        continue;
      }
      double a = (f0 - m1) / speed, b = (f1 - m0) / speed;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, a);
      hi = std::min(hi, b);
    }
  }
  if (lo > hi) return {};
  return {lo, hi, !overlaps || hi - lo <= kOnOutline};
}

bool SweptPiecesMeet(const ConvexPiece& a, Point aDirection, double a0, double a1, const ConvexPiece& b, Point bDirection,
                     double b0, double b1, double margin) {
  // A piece swept along a line is convex, with the piece's edges and the line as its sides,
  // so two swept pieces are apart exactly when one of those sides' normals separates them.
  const auto apartAlong = [&](Point axis) {
    const double length = glm::length(axis);
    if (length <= 0) return false;
    axis /= length;
    double aLow, aHigh, bLow, bHigh;
    Project(a, axis, aLow, aHigh);
    Project(b, axis, bLow, bHigh);
    const double aSlide = glm::dot(aDirection, axis), bSlide = glm::dot(bDirection, axis);
    aLow += std::min(a0 * aSlide, a1 * aSlide), aHigh += std::max(a0 * aSlide, a1 * aSlide);
    bLow += std::min(b0 * bSlide, b1 * bSlide), bHigh += std::max(b0 * bSlide, b1 * bSlide);
    return aHigh + margin < bLow || bHigh + margin < aLow;
  };
  for (const ConvexPiece* piece : {&a, &b})
    for (size_t i = 0; i < piece->size(); ++i)
      if (apartAlong(OutwardNormal((*piece)[i], (*piece)[(i + 1) % piece->size()]))) return false;
  return !apartAlong(Point(-aDirection.y, aDirection.x)) && !apartAlong(Point(-bDirection.y, bDirection.x));
}

Point NearestPointOn(const ConvexPiece& piece, Point p) {
  if (OutsideBy(piece, p) <= 0) return p;
  Point best = piece.front();
  double bestDistance = kNever;
  for (size_t i = 0; i < piece.size(); ++i) {
    const Point a = piece[i], b = piece[(i + 1) % piece.size()];
    const Point ab = b - a;
    const double lengthSquared = glm::dot(ab, ab);
    const double t = lengthSquared > 0 ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0, 1.0) : 0.0;
    const Point q = a + ab * t;
    const double distance = glm::length(p - q);
    if (distance < bestDistance) bestDistance = distance, best = q;
  }
  return best;
}

Point TouchPoint(const ConvexPiece& a, Point aShift, const ConvexPiece& b, Point bShift) {
  Point sum(0);
  int count = 0;
  for (const Point& p : a)
    if (OutsideBy(b, p + aShift, bShift) <= kOnOutline) sum += p + aShift, ++count;
  for (const Point& p : b)
    if (OutsideBy(a, p + bShift, aShift) <= kOnOutline) sum += p + bShift, ++count;
  if (count == 0) {  // not touching after all: the middle between the two
    for (const Point& p : a) sum += (p + aShift) / double(a.size());
    for (const Point& p : b) sum += (p + bShift) / double(b.size());
    return sum / 2.0;
  }
  return sum / double(count);
}

}  // namespace VelkGames::Tavron::Rules
