#include "engine/graphics/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/DirectionalShade.h"
#include "engine/graphics/PolygonTriangulator.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {

constexpr int kMinSegments = 3;

Vector2 Circle(float angle, float radius) { return {std::cos(angle) * radius, std::sin(angle) * radius}; }

// Rounds one corner at `v` between the edges to `prev` and `next` and appends the arc.
void AppendRoundedCorner(const Vector2& prev, const Vector2& v, const Vector2& next, float radius, int segments,
                         std::vector<Vector2>& out) {
  const Vector2 toPrev = prev - v, toNext = next - v;
  const float lenPrev = glm::length(toPrev), lenNext = glm::length(toNext);
  if (radius <= 0 || lenPrev <= 1e-6f || lenNext <= 1e-6f) {
    out.push_back(v);
    return;
  }
  const Vector2 d1 = toPrev / lenPrev, d2 = toNext / lenNext;
  const float angle = std::acos(std::clamp(glm::dot(d1, d2), -1.0f, 1.0f));
  // A straight or a folded-back corner has nothing to round.
  if (angle < 1e-3f || angle > Mathf::PI - 1e-3f) {
    out.push_back(v);
    return;
  }
  const float halfTan = std::tan(angle * 0.5f);
  // The arc may use at most half of each edge, so neighbouring corners never overlap.
  const float tangent = std::min({radius / halfTan, lenPrev * 0.5f, lenNext * 0.5f});
  const float r = tangent * halfTan;
  const Vector2 bisector = glm::normalize(d1 + d2);
  const Vector2 centre = v + bisector * (r / std::sin(angle * 0.5f));
  const Vector2 start = v + d1 * tangent - centre, end = v + d2 * tangent - centre;
  const float a0 = std::atan2(start.y, start.x);
  float sweep = std::atan2(end.y, end.x) - a0;
  while (sweep > Mathf::PI) sweep -= 2 * Mathf::PI;
  while (sweep < -Mathf::PI) sweep += 2 * Mathf::PI;
  for (int k = 0; k <= segments; ++k) out.push_back(centre + Circle(a0 + sweep * float(k) / float(segments), r));
}

// Side walls between consecutive outline points, from z = zBack to z = zFront.
void AddWalls(Mesh& mesh, const std::vector<Vector2>& ring, float zBack, float zFront, const Color& color) {
  for (size_t i = 0, n = ring.size(); i < n; ++i) {
    const Vector2& p = ring[i];
    const Vector2& q = ring[(i + 1) % n];
    const Vector2 edge = q - p;
    if (glm::length(edge) <= 1e-7f) continue;
    const Color shaded = DirectionalShade::Apply(color, Vector3(edge.y, -edge.x, 0));
    const Vector3 a(p, zBack), b(q, zBack), c(q, zFront), d(p, zFront);
    mesh.AddTriangle(a, b, c, shaded);
    mesh.AddTriangle(a, c, d, shaded);
  }
}

// A flat face at `z` over a counter-clockwise polygon.
bool AddFace(Mesh& mesh, const std::vector<Vector2>& polygon, float z, const Color& color) {
  std::vector<uint32_t> triangles;
  if (!PolygonTriangulator::Triangulate(polygon, triangles)) return false;
  for (size_t t = 0; t < triangles.size(); t += 3)
    mesh.AddTriangle(Vector3(polygon[triangles[t]], z), Vector3(polygon[triangles[t + 1]], z),
                     Vector3(polygon[triangles[t + 2]], z), color);
  return true;
}

// The band between two rings of equal size (outer and inner), at depth z.
void AddBand(Mesh& mesh, const std::vector<Vector2>& outer, const std::vector<Vector2>& inner, float z,
             const Color& color) {
  for (size_t i = 0, n = outer.size(); i < n; ++i) {
    const size_t j = (i + 1) % n;
    mesh.AddTriangle(Vector3(outer[i], z), Vector3(outer[j], z), Vector3(inner[j], z), color);
    mesh.AddTriangle(Vector3(outer[i], z), Vector3(inner[j], z), Vector3(inner[i], z), color);
  }
}

// A chamfer between the outline and the face inset from it: each piece leans outward and
// takes the light by the way it leans, so the rim is bright at the upper left and shadowed
// at the lower right.
void AddBevel(Mesh& mesh, const std::vector<Vector2>& outer, const std::vector<Vector2>& inner, float z,
              const Color& color) {
  for (size_t i = 0, n = outer.size(); i < n; ++i) {
    const size_t j = (i + 1) % n;
    const Vector2 edge = outer[j] - outer[i];
    const float len = glm::length(edge);
    if (len <= 1e-7f) continue;
    const Vector3 lean = glm::normalize(Vector3(edge.y / len, -edge.x / len, -1.2f));
    const Color shade = DirectionalShade::Apply(color, lean);
    mesh.AddTriangle(Vector3(outer[i], z), Vector3(outer[j], z), Vector3(inner[j], z), shade);
    mesh.AddTriangle(Vector3(outer[i], z), Vector3(inner[j], z), Vector3(inner[i], z), shade);
  }
}

std::vector<Vector2> CirclePoints(float radius, int segments) {
  std::vector<Vector2> points;
  points.reserve(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) points.push_back(Circle(2 * Mathf::PI * float(i) / float(segments), radius));
  return points;
}

// Each point moved toward the inside by `distance` along its corner's bisector. Meant for
// a small inset of a rounded outline, whose corners are gentle.
std::vector<Vector2> Inset(const std::vector<Vector2>& ccw, float distance) {
  std::vector<Vector2> out(ccw.size());
  for (size_t i = 0, n = ccw.size(); i < n; ++i) {
    const Vector2 e1 = glm::normalize(ccw[i] - ccw[(i + n - 1) % n]);
    const Vector2 e2 = glm::normalize(ccw[(i + 1) % n] - ccw[i]);
    const Vector2 n1(-e1.y, e1.x), n2(-e2.y, e2.x);  // inward normals of a ccw outline
    Vector2 bis = n1 + n2;
    const float len = glm::length(bis);
    bis = len > 1e-6f ? bis / len : n1;
    const float cosHalf = std::max(0.3f, glm::dot(bis, n1));
    out[i] = ccw[i] + bis * (distance / cosHalf);
  }
  return out;
}

bool CheckSegments(int segments, const char* shape) {
  if (segments >= kMinSegments) return true;
  Log::Error("A {0} needs at least {1} segments; got {2}.", shape, kMinSegments, segments);
  return false;
}

}  // namespace

std::vector<Vector2> MeshBuilder::RoundCorners(const std::vector<Vector2>& outline, float radius, int segments) {
  if (outline.size() < 3) return {};
  const float area2 = PolygonTriangulator::SignedArea2(outline);
  if (std::fabs(area2) <= 1e-9f) return {};
  std::vector<Vector2> ccw(outline);
  if (area2 < 0) std::reverse(ccw.begin(), ccw.end());
  std::vector<Vector2> out;
  const int steps = std::max(1, segments);
  for (size_t i = 0, n = ccw.size(); i < n; ++i)
    AppendRoundedCorner(ccw[(i + n - 1) % n], ccw[i], ccw[(i + 1) % n], radius, steps, out);
  // Arcs that meet at an edge's midpoint leave a doubled point there.
  std::vector<Vector2> unique;
  unique.reserve(out.size());
  for (const Vector2& p : out)
    if (unique.empty() || glm::length(p - unique.back()) > 1e-6f) unique.push_back(p);
  while (unique.size() > 1 && glm::length(unique.front() - unique.back()) <= 1e-6f) unique.pop_back();
  return unique;
}

Mesh MeshBuilder::ExtrudedPolygon(const std::vector<Vector2>& outline, const ExtrudeStyle& style) {
  if (outline.size() < 3) {
    Log::Error("A plate outline needs at least 3 points; got {0}.", outline.size());
    return {};
  }
  if (!(style.depth > 0)) {
    Log::Error("A plate needs a depth above 0; got {0}.", style.depth);
    return {};
  }
  const std::vector<Vector2> ring = RoundCorners(outline, style.cornerRadius, style.cornerSegments);
  if (ring.size() < 3) {
    Log::Error("A plate outline of {0} points encloses no area.", outline.size());
    return {};
  }
  Mesh mesh;
  const float front = -style.depth;
  AddWalls(mesh, ring, 0, front, style.color);
  // The rim catches the light a little more than the face, which reads as a soft bevel.
  const float bevel = std::max(0.0f, style.bevel);
  std::vector<Vector2> face = ring;
  if (bevel > 0) {
    face = Inset(ring, bevel);
    AddBevel(mesh, ring, face, front, style.color);
  }
  if (!AddFace(mesh, face, front, style.color)) {
    Log::Error("A plate outline of {0} points has crossing edges; nothing can be built from it.", outline.size());
    return {};
  }
  return mesh;
}

Mesh MeshBuilder::RoundedBox(const Vector2& size, const ExtrudeStyle& style) {
  if (!(size.x > 0 && size.y > 0)) {
    Log::Error("A plate needs a width and a height above 0; got {0} by {1}.", size.x, size.y);
    return {};
  }
  const Vector2 h = size * 0.5f;
  return ExtrudedPolygon({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, style);
}

Mesh MeshBuilder::FlatPolygon(const std::vector<Vector2>& outline, float cornerRadius, int cornerSegments,
                              const Color& color) {
  const std::vector<Vector2> ring = RoundCorners(outline, cornerRadius, cornerSegments);
  Mesh mesh;
  if (ring.size() < 3 || !AddFace(mesh, ring, 0, color)) {
    Log::Error("A flat shape needs an outline of at least 3 points, with an area and no crossing edges.");
    return {};
  }
  return mesh;
}

Mesh MeshBuilder::Ring(float innerRadius, float outerRadius, int segments, const Color& color) {
  if (!CheckSegments(segments, "ring")) return {};
  if (!(innerRadius >= 0 && outerRadius > innerRadius)) {
    Log::Error("A ring needs 0 <= inner radius < outer radius; got {0} and {1}.", innerRadius, outerRadius);
    return {};
  }
  Mesh mesh;
  AddBand(mesh, CirclePoints(outerRadius, segments), CirclePoints(innerRadius, segments), 0, color);
  return mesh;
}

Mesh MeshBuilder::Disc(float radius, int segments, const Color& color) {
  if (!CheckSegments(segments, "disc")) return {};
  if (!(radius > 0)) {
    Log::Error("A disc needs a radius above 0; got {0}.", radius);
    return {};
  }
  Mesh mesh;
  AddFace(mesh, CirclePoints(radius, segments), 0, color);
  return mesh;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, const Color& color) {
  if (!CheckSegments(segments, "cylinder")) return {};
  if (!(radius > 0 && height > 0)) {
    Log::Error("A cylinder needs a radius and a height above 0; got {0} and {1}.", radius, height);
    return {};
  }
  Mesh mesh;
  const std::vector<Vector2> ring = CirclePoints(radius, segments);
  AddWalls(mesh, ring, 0, -height, color);
  AddFace(mesh, ring, -height, color);
  return mesh;
}

Mesh MeshBuilder::ScrewHead(const ScrewHeadStyle& style) {
  if (!CheckSegments(style.segments, "screw head")) return {};
  if (!(style.radius > 0 && style.height > 0)) {
    Log::Error("A screw head needs a radius and a height above 0; got {0} and {1}.", style.radius, style.height);
    return {};
  }
  if (style.slotWidth < 0 || style.slotWidth >= style.radius) {
    Log::Error("A screw head's slot must be narrower than its radius {0}; got {1}.", style.radius, style.slotWidth);
    return {};
  }
  Mesh mesh;
  const float top = -style.height;
  const std::vector<Vector2> outer = CirclePoints(style.radius, style.segments);
  const std::vector<Vector2> inner = CirclePoints(style.radius * 0.72f, style.segments);
  AddWalls(mesh, outer, 0, top, style.color);
  // The dome: slices shaded by the way their slope faces, then a flat lit top drawn over
  // their middle (fewer triangles than a band, which software rasterizers prefer).
  for (size_t i = 0, n = outer.size(); i < n; ++i) {
    const size_t j = (i + 1) % n;
    const Vector2 mid = (outer[i] + outer[j]) * 0.5f;
    const Color shade = DirectionalShade::Apply(style.color, glm::normalize(Vector3(mid / style.radius * 0.6f, -1)));
    mesh.AddTriangle(Vector3(0, 0, top), Vector3(outer[i], top), Vector3(outer[j], top), shade);
  }
  AddFace(mesh, inner, top, DirectionalShade::Scale(style.color, 1.08f));
  if (style.slotWidth > 0) {
    const float half = style.radius * 0.62f, w = style.slotWidth * 0.5f;
    AddFace(mesh, {{-half, -w}, {half, -w}, {half, w}, {-half, w}}, top, style.slotColor);
  }
  return mesh;
}

}  // namespace eng
