#pragma once
// Where a plate sliding along a straight line meets what lies on the board, in the plane:
// a convex piece of the plate against a disc (a screw's body, a hole's availability probe)
// or against another convex piece (a plate of the same layer, an exit's trigger). Offsets
// are distances slid along a unit direction from where the piece is given.
#include <limits>
#include <vector>

#include <glm/vec2.hpp>

namespace VelkGames::Tavron::Rules {

using Point = glm::dvec2;
using ConvexPiece = std::vector<Point>;  // counter-clockwise

inline constexpr double kNever = std::numeric_limits<double>::infinity();

// The offsets at which the two shapes touch or overlap; empty when enter > exit.
struct ContactSpan {
  double enter = kNever;
  double exit = -kNever;
  bool grazing = false;  // they only ever touch, sliding along each other, and never overlap
  bool empty() const { return enter > exit; }
};

// The piece moved by t * direction lies within `radius` of `centre` exactly for t in the span
// (grazing when it never comes measurably nearer than `radius`).
ContactSpan DiscContact(const ConvexPiece& piece, Point direction, Point centre, double radius);

// The moving piece, shifted by t * direction, touches or overlaps the fixed one exactly for
// t in the span (grazing when they only touch and slide along each other).
// `fixedShift` moves the fixed piece first (a plate that has slid).
ContactSpan PieceContact(const ConvexPiece& moving, Point direction, const ConvexPiece& fixed, Point fixedShift = Point(0));

// Whether piece `a`, slid anywhere from a0 to a1 along `aDirection`, comes within `margin` of
// piece `b` slid anywhere from b0 to b1 along `bDirection`.
bool SweptPiecesMeet(const ConvexPiece& a, Point aDirection, double a0, double a1, const ConvexPiece& b, Point bDirection,
                     double b0, double b1, double margin);

// The point of the piece nearest to `p` (p itself when it lies inside).
Point NearestPointOn(const ConvexPiece& piece, Point p);

// Where two touching pieces meet: the middle of the vertices of either that lie on the other.
// Each piece is taken moved by its shift.
Point TouchPoint(const ConvexPiece& a, Point aShift, const ConvexPiece& b, Point bShift);

ConvexPiece Shifted(const ConvexPiece& piece, Point by);

}  // namespace VelkGames::Tavron::Rules
