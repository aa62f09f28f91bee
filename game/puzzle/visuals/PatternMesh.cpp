/*
 * Builds a pattern's marks as one flat mesh. Build walks the lattice points over the outline's
 * bounding box, takes the mark from MarkAt in units of the cell, and scales and moves it to the
 * point. Sample points of each piece are then tested against the outline and the keep-clear
 * triangles. The pieces gather in a mesh of their own, which joins the result only if all of them
 * pass. Since only samples are tested, a new shape needs enough of them to stand for its whole
 * edge.
 */
#include "game/puzzle/visuals/PatternMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/MeshBuilder.h"

namespace VelkGames::Tavron::Board {

namespace {

using eng::Vector2;
using Polygon = std::vector<Vector2>;

constexpr float PI = 3.14159265f;
constexpr int ROUND_SEGMENTS = 10;

// The pieces of one lattice point's mark, in units of the cell, centred on the point.
struct Mark {
  std::vector<Polygon> polygons;
  struct Round {
    Vector2 centre;
    float inner, outer;  // inner 0: a disc
  };
  std::vector<Round> rounds;
};

Polygon Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// A bar of `width` from a to b.
Polygon Bar(Vector2 a, Vector2 b, float width) {
  const Vector2 along = b - a;
  // The floor on the length avoids dividing by zero; a bar whose ends coincide comes out with no
  // area.
  const Vector2 side = Vector2(-along.y, along.x) * (width / 2 / std::max(1e-6f, glm::length(along)));
  return {a - side, b - side, b + side, a + side};
}

// Turns about the origin, which is the lattice point while a mark is still in cell units.
Polygon Turned(Polygon polygon, float degrees) {
  const float c = std::cos(degrees * PI / 180), s = std::sin(degrees * PI / 180);
  for (Vector2& p : polygon) p = {p.x * c - p.y * s, p.x * s + p.y * c};
  return polygon;
}

Polygon Star(float outer, float inner) {
  Polygon star;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting at the top; even ones lie on the outer radius, odd
    // ones on the inner.
    const float angle = PI / 2 + float(i) * PI / 5;
    const float r = i % 2 ? inner : outer;
    star.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return star;
}

// The mark at every lattice point. Joining marks reach the cell's edges (half a cell out).
Mark MarkAt(PlatePattern pattern) {
  Mark mark;
  auto& polygons = mark.polygons;
  switch (pattern) {
    case PlatePattern::None: break;
    // Runs corner to corner, so it carries on into the next cell along the diagonal.
    case PlatePattern::Stripes: polygons.push_back(Bar({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.24f)); break;
    case PlatePattern::Rows: polygons.push_back(Box(-0.5f, -0.15f, 0.5f, 0.15f)); break;
    case PlatePattern::Columns: polygons.push_back(Box(-0.15f, -0.5f, 0.15f, 0.5f)); break;
    // Two opposite quarters of the cell; repeated over the lattice they make a chequerboard of
    // half-cell squares.
    case PlatePattern::Checks:
      polygons.push_back(Box(-0.5f, -0.5f, 0, 0));
      polygons.push_back(Box(0, 0, 0.5f, 0.5f));
      break;
    case PlatePattern::Dots: mark.rounds.push_back({{0, 0}, 0, 0.2f}); break;
    case PlatePattern::Rings: mark.rounds.push_back({{0, 0}, 0.14f, 0.27f}); break;
    // The upright is split in two round the crossbar, so the pieces touch without overlapping.
    case PlatePattern::Crosses:
      polygons.push_back(Box(-0.28f, -0.07f, 0.28f, 0.07f));
      polygons.push_back(Box(-0.07f, -0.28f, 0.07f, -0.07f));
      polygons.push_back(Box(-0.07f, 0.07f, 0.07f, 0.28f));
      break;
    case PlatePattern::Saltires:
      polygons.push_back(Turned(Box(-0.3f, -0.07f, 0.3f, 0.07f), 45));
      polygons.push_back(Turned(Box(-0.07f, -0.3f, 0.07f, -0.07f), 45));
      polygons.push_back(Turned(Box(-0.07f, 0.07f, 0.07f, 0.3f), 45));
      break;
    case PlatePattern::Triangles: polygons.push_back({{-0.27f, -0.2f}, {0.27f, -0.2f}, {0, 0.27f}}); break;
    case PlatePattern::Diamonds: polygons.push_back({{0, -0.3f}, {0.22f, 0}, {0, 0.3f}, {-0.22f, 0}}); break;
    case PlatePattern::Squares:
      polygons.push_back(Box(-0.25f, -0.25f, 0.25f, -0.14f));
      polygons.push_back(Box(-0.25f, 0.14f, 0.25f, 0.25f));
      polygons.push_back(Box(-0.25f, -0.14f, -0.14f, 0.14f));
      polygons.push_back(Box(0.14f, -0.14f, 0.25f, 0.14f));
      break;
    case PlatePattern::Bowties:
      polygons.push_back({{-0.3f, -0.2f}, {0, 0}, {-0.3f, 0.2f}});
      polygons.push_back({{0.3f, -0.2f}, {0.3f, 0.2f}, {0, 0}});
      break;
    case PlatePattern::Stars: polygons.push_back(Star(0.32f, 0.13f)); break;
    case PlatePattern::Waves: {
      // One period of a sine across the cell, as short bars, meeting the next cell's.
      constexpr int STEPS = 6;
      // The sine is zero at both ends of the cell, x = -0.5 and 0.5, which is why neighbouring
      // waves join. In between, k = 1 gives x = -0.33 and y = 0.14 * 0.87 = 0.12.
      auto at = [](int k) {
        const float x = -0.5f + float(k) / STEPS;
        return Vector2(x, 0.14f * std::sin(2 * PI * (x + 0.5f)));
      };
      for (int k = 0; k < STEPS; ++k) polygons.push_back(Bar(at(k), at(k + 1), 0.16f));
      break;
    }
  }
  return mark;
}

// Eight points on the outer rim, 45 degrees apart; the inner radius plays no part in the fit.
std::vector<Vector2> RoundSamples(const Mark::Round& round) {
  std::vector<Vector2> samples;
  for (int k = 0; k < 8; ++k) {
    const float angle = float(k) * PI / 4;
    samples.push_back(round.centre + Vector2(std::cos(angle), std::sin(angle)) * round.outer);
  }
  return samples;
}

float DistanceToEdge(const Vector2& p, const Vector2& a, const Vector2& b) {
  const Vector2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0;
  return glm::length(p - (a + ab * t));
}

// Whether `p` lies within `distance` of any of the triangles (three points each).
bool NearTriangles(const std::vector<Vector2>& triangles, const Vector2& p, float distance) {
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const Vector2 &a = triangles[t], &b = triangles[t + 1], &c = triangles[t + 2];
    auto side = [&](const Vector2& u, const Vector2& v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
    const float ab = side(a, b), bc = side(b, c), ca = side(c, a);
    // The three cross products share a sign when the point is inside, whichever way the triangle
    // winds; a point on an edge counts as inside.
    if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return true;
    if (std::min({DistanceToEdge(p, a, b), DistanceToEdge(p, b, c), DistanceToEdge(p, c, a)}) < distance) return true;
  }
  return false;
}

}  // namespace

bool PatternMesh::InsideWithMargin(const std::vector<Vector2>& outline, const Vector2& p, float margin) {
  const size_t n = outline.size();
  if (n < 3) return false;
  bool inside = false;
  for (size_t i = 0, k = n - 1; i < n; k = i++) {
    const Vector2& a = outline[i];
    const Vector2& b = outline[k];
    // Counts edge crossings to one side of the point, an odd number meaning inside. The first test
    // also skips level edges, so the division is never by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    // With a margin of 0 this can't fail, leaving the plain inside test that Build uses on a
    // mark's own polygon.
    if (DistanceToEdge(p, a, b) < margin) return false;
  }
  return inside;
}

eng::Mesh PatternMesh::Build(PlatePattern pattern, const std::vector<Vector2>& outline, const PatternLayout& layout) {
  eng::Mesh mesh;
  // Written as a negation so that a NaN cell is turned away along with zero and negative ones.
  if (pattern == PlatePattern::None || outline.size() < 3 || !(layout.cell > 0)) return mesh;
  Vector2 low = outline.front(), high = low;
  for (const Vector2& p : outline) low = glm::min(low, p), high = glm::max(high, p);
  const float cell = layout.cell;
  // Rounded outwards to take in the whole box: x from -1.2 to 0.7 with a cell of 0.5 and origin 0
  // gives columns -3 to 2. Marks that stick out are dropped by the tests below.
  const int i0 = int(std::floor((low.x - layout.origin.x) / cell)), i1 = int(std::ceil((high.x - layout.origin.x) / cell));
  const int j0 = int(std::floor((low.y - layout.origin.y) / cell)), j1 = int(std::ceil((high.y - layout.origin.y) / cell));
  auto onFace = [&](const Vector2& p) {
    return InsideWithMargin(outline, p, layout.margin) && !NearTriangles(layout.keepClear, p, layout.clearance);
  };
  // Checks both ways round: the piece's samples against the triangles, then the triangles' corners
  // against the piece. The second catches a small triangle lying inside a mark, out of reach of
  // its samples.
  auto fits = [&](const std::vector<Vector2>& samples, auto covers) {
    return std::all_of(samples.begin(), samples.end(), onFace) &&
           std::none_of(layout.keepClear.begin(), layout.keepClear.end(), covers);
  };
  const eng::Color white = eng::Color::White();
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      const Vector2 centre = layout.origin + Vector2(float(i), float(j)) * cell;
      Mark mark = MarkAt(pattern);
      eng::Mesh marks;
      bool whole = true;
      for (Polygon& polygon : mark.polygons) {
        for (Vector2& v : polygon) v = centre + v * cell;
        // Bars are checked along their edges too: a long one could cut across a notch.
        std::vector<Vector2> samples = polygon;
        for (size_t k = 0; k < polygon.size(); ++k) samples.push_back((polygon[k] + polygon[(k + 1) % polygon.size()]) * 0.5f);
        // Once one piece fails, whole stays false and the rest of the mark is skipped.
        whole = whole && fits(samples, [&](const Vector2& p) { return InsideWithMargin(polygon, p, 0); });
        if (whole) marks.Append(eng::MeshBuilder::FlatPolygon(polygon, 0, 1, white));
      }
      for (Mark::Round round : mark.rounds) {
        round.centre = centre + round.centre * cell;
        round.inner *= cell;
        round.outer *= cell;
        whole = whole && fits(RoundSamples(round), [&](const Vector2& p) {
          return glm::length(p - round.centre) < round.outer + layout.clearance;
        });
        if (!whole) break;
        eng::Mesh piece = round.inner > 0 ? eng::MeshBuilder::Ring(round.inner, round.outer, ROUND_SEGMENTS, white)
                                          : eng::MeshBuilder::Disc(round.outer, ROUND_SEGMENTS, white);
        // The ring or disc is made round the origin, so its vertices are shifted to the mark's
        // centre.
        std::vector<eng::Vector3> moved = piece.vertices();
        for (eng::Vector3& v : moved) v += eng::Vector3(round.centre, 0);
        piece.SetVertices(std::move(moved));
        marks.Append(piece);
      }
      // Pieces that passed before a later one failed are thrown away here, so no part of a mark is
      // left behind.
      if (whole) mesh.Append(marks);
    }
  return mesh;
}

}  // namespace VelkGames::Tavron::Board
