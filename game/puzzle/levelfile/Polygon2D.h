#pragma once
// Plane geometry on board outlines: area, containment, overlap, and how a moving outline
// meets a fixed one. Outlines are closed; their last point joins the first.

#include "game/puzzle/levelfile/LevelFile.h"

#include <cstddef>
#include <optional>

namespace VelkGames::Tavron::Levels {

// Positive when the outline runs counter-clockwise (y up).
double SignedArea(const Polygon& outline);
Polygon CounterClockwise(Polygon outline);

enum class OutlineProblem { None, TooFewPoints, RepeatedPoint, NoArea, FoldsBack, CrossesItself };
struct OutlineCheck {
  OutlineProblem problem = OutlineProblem::None;
  std::size_t point = 0;  // for RepeatedPoint: the point that repeats the one before it
};
// Whether the points make a simple outline with an area. A last point equal to the first
// (an outline closed by hand) is not a repeat.
OutlineCheck CheckOutline(const Polygon& outline);
// The same outline without a hand-written closing point.
Polygon WithoutClosingPoint(Polygon outline);

// Inside the outline or within tolerance of its edge.
bool Contains(const Polygon& outline, BoardPoint point, float tolerance);
// Whether the two outlines share any point, their edges included.
bool Intersects(const Polygon& a, const Polygon& b);

// The largest t >= 0 at which origin + t * direction lies on the outline's edge, or none
// when the ray never meets it. direction must have unit length.
std::optional<double> LastBoundaryHit(BoardPoint origin, BoardPoint direction, const Polygon& outline);

// The largest t >= 0 at which moving, shifted by t * direction, still touches fixed; none
// when the two never meet on the way. direction must have unit length.
std::optional<double> LastContact(const Polygon& moving, BoardPoint direction, const Polygon& fixed);

struct Span {
  float min = 0;
  float max = 0;
};
// How far the outline reaches along a unit axis, measured from the board's origin.
Span ProjectOnto(const Polygon& outline, BoardPoint axis);

}  // namespace VelkGames::Tavron::Levels
