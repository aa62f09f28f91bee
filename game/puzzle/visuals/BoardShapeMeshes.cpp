#include "game/puzzle/visuals/BoardShapeMeshes.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/ColourDifference.h"
#include "engine/graphics/DirectionalShade.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/PolygonTriangulator.h"
#include "game/puzzle/board/BoardPalette.h"
#include "game/puzzle/visuals/PatternMesh.h"

namespace VelkGames::Tavron::Board {

namespace {

constexpr int HOLE_SEGMENTS = 20;
constexpr int SIGN_SEGMENTS = 14;
constexpr eng::Color SIGN_FACE{0.86f, 0.16f, 0.18f, 1};
constexpr eng::Color SIGN_RIM{0.98f, 0.97f, 0.95f, 1};
constexpr int SCREW_SEGMENTS = 20;
constexpr int SHAFT_SEGMENTS = 10;
constexpr float PLATE_BEVEL = 0.06f;
constexpr float ICE_BEVEL = 0.03f;
constexpr float BOARD_BEVEL = 0.1f;
// The board: a frame (the tint) round a darker surface, whose edge is darker still, as if
// the frame shaded it.
constexpr float SURFACE_SHADE = 0.72f;
constexpr float SURFACE_EDGE_SHADE = 0.6f;
constexpr float SURFACE_EDGE = 0.07f;
// A hole's far wall catches the light from the upper left; its near wall is in shadow.
constexpr float HOLE_LIT_WALL = 1.9f;
constexpr float HOLE_LIT_SHARE = 0.8f;    // of the inside's radius
constexpr float HOLE_LIT_OFFSET = 0.16f;  // of the inside's radius, towards the lower right
// Shadows: a dark core and a lighter soft edge round it, both shades of the board's surface.
constexpr float SHADOW_CORE = 0.55f;
constexpr float SHADOW_EDGE = 0.78f;
constexpr float SHADOW_SOFTNESS = 0.06f;
constexpr float ICE_BODY_SHADE = 0.86f;  // the streaks are full white

// The same mesh moved along z (the builders stand every shape on z = 0).
eng::Mesh ShiftedAlongZ(eng::Mesh mesh, float dz) {
  std::vector<eng::Vector3> vertices = mesh.vertices();
  for (eng::Vector3& v : vertices) v.z += dz;
  mesh.SetVertices(std::move(vertices));
  return mesh;
}

// The same mesh turned about the z axis.
eng::Mesh TurnedAboutZ(eng::Mesh mesh, float degrees) {
  if (degrees == 0) return mesh;
  const float radians = glm::radians(degrees), c = std::cos(radians), s = std::sin(radians);
  std::vector<eng::Vector3> vertices = mesh.vertices();
  for (eng::Vector3& v : vertices) v = eng::Vector3(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
  mesh.SetVertices(std::move(vertices));
  return mesh;
}

// Every edge of a convex outline pushed out by `distance` (corners mitred).
std::vector<eng::Vector2> Padded(const std::vector<eng::Vector2>& outline, float distance) {
  const size_t n = outline.size();
  if (n < 3) return outline;
  // Outward normals point right of each edge for a counter-clockwise outline, left otherwise.
  const float side = eng::PolygonTriangulator::SignedArea2(outline) >= 0 ? 1.0f : -1.0f;
  auto normal = [&](const eng::Vector2& from, const eng::Vector2& to) {
    const eng::Vector2 edge = to - from;
    const float length = glm::length(edge);
    return length > 1e-6f ? eng::Vector2(edge.y, -edge.x) * (side / length) : eng::Vector2(0);
  };
  std::vector<eng::Vector2> padded;
  padded.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const eng::Vector2& p = outline[i];
    const eng::Vector2 before = normal(outline[(i + n - 1) % n], p), after = normal(p, outline[(i + 1) % n]);
    const float fold = 1 + glm::dot(before, after);
    padded.push_back(fold > 1e-3f ? p + (before + after) * (distance / fold) : p);
  }
  return padded;
}

}  // namespace

bool BoardShapeMeshes::TakesTint(VisualKind kind) {
  return kind != VisualKind::PlateHole && kind != VisualKind::BoardHole && kind != VisualKind::UnavailableSign;
}

eng::Mesh BoardShapeMeshes::Sign(const BoardShape& shape) {
  // A no-entry mark: red face, white bar, white rim; the rim keeps it readable on a red
  // plate as well as in the dark of its hole.
  eng::Mesh mesh = eng::MeshBuilder::Disc(shape.radius, SIGN_SEGMENTS, SIGN_RIM);
  if (mesh.empty()) return mesh;
  mesh.Append(eng::MeshBuilder::Disc(shape.radius * 0.78f, SIGN_SEGMENTS, SIGN_FACE));
  const float half = shape.radius * 0.5f, bar = shape.radius * 0.14f;
  mesh.Append(eng::MeshBuilder::FlatPolygon({{-half, -bar}, {half, -bar}, {half, bar}, {-half, bar}}, 0, 1, SIGN_RIM));
  return mesh;
}

eng::Mesh BoardShapeMeshes::LiftRing() {
  // Round at any size a head is drawn at; a dark edge on each side of a bright band, so it
  // never reads as a hole (dark inside, dark rim) and never merges with a light head or plate.
  constexpr int SEGMENTS = 28;
  const float bandInner = LIFT_RING_INNER + LIFT_RING_EDGE, bandOuter = LIFT_RING_OUTER - LIFT_RING_EDGE;
  eng::Mesh mesh = eng::MeshBuilder::Ring(LIFT_RING_INNER, bandInner, SEGMENTS, BoardPalette::LIFT_RING_EDGE);
  mesh.Append(eng::MeshBuilder::Ring(bandInner, bandOuter, SEGMENTS, BoardPalette::LIFT_RING));
  mesh.Append(eng::MeshBuilder::Ring(bandOuter, LIFT_RING_OUTER, SEGMENTS, BoardPalette::LIFT_RING_EDGE));
  return mesh;
}

eng::Mesh BoardShapeMeshes::Build(const BoardShape& shape) {
  if (shape.shadow) return Shadow(shape);
  if (shape.pattern != PlatePattern::None) return Pattern(shape);
  switch (shape.kind) {
    case VisualKind::Board: return Board(shape);
    case VisualKind::Plate: return Slab(shape, shape.cornerRadius, PLATE_BEVEL);
    case VisualKind::IcePiece: return Ice(shape);
    case VisualKind::PlateHole:
    case VisualKind::BoardHole: return Hole(shape);
    case VisualKind::UnavailableSign: return Sign(shape);
    case VisualKind::ScrewHead: return Screw(shape);
    case VisualKind::IceBreak:
      return eng::MeshBuilder::FlatPolygon(shape.outline, ICE_CORNER_RADIUS, 2, eng::Color::White());
  }
  return {};
}

eng::Mesh BoardShapeMeshes::Board(const BoardShape& shape) {
  eng::ExtrudeStyle style;
  style.depth = shape.thickness > 0 ? shape.thickness : BOARD_DEPTH;
  style.cornerRadius = BOARD_CORNER_RADIUS + FRAME_WIDTH;
  style.bevel = BOARD_BEVEL;
  // Its front face is the board's plane; the rest lies behind, out of every plate's way.
  eng::Mesh mesh = ShiftedAlongZ(
      eng::MeshBuilder::ExtrudedPolygon(Padded(shape.outline, BOARD_PADDING + FRAME_WIDTH), style), style.depth);
  if (mesh.empty()) return mesh;
  // The surface inside the frame, on the frame's plane: drawn after it, so over it.
  const std::vector<eng::Vector2> surface = Padded(shape.outline, BOARD_PADDING);
  mesh.Append(eng::MeshBuilder::FlatPolygon(surface, BOARD_CORNER_RADIUS, 6,
                                            eng::Color(SURFACE_EDGE_SHADE, SURFACE_EDGE_SHADE, SURFACE_EDGE_SHADE, 1)));
  mesh.Append(eng::MeshBuilder::FlatPolygon(Padded(shape.outline, BOARD_PADDING - SURFACE_EDGE),
                                            BOARD_CORNER_RADIUS - SURFACE_EDGE, 6,
                                            eng::Color(SURFACE_SHADE, SURFACE_SHADE, SURFACE_SHADE, 1)));
  return mesh;
}

eng::Mesh BoardShapeMeshes::Shadow(const BoardShape& shape) {
  auto shade = [](float factor) {
    const float s = SURFACE_SHADE * factor;
    return eng::Color(BoardPalette::BOARD.r * s, BoardPalette::BOARD.g * s, BoardPalette::BOARD.b * s, 1);
  };
  // Opaque: a see-through shadow would cost the software renderer its blending.
  eng::Mesh mesh = eng::MeshBuilder::FlatPolygon(Padded(shape.outline, SHADOW_SOFTNESS),
                                                 shape.cornerRadius + SHADOW_SOFTNESS, 4, shade(SHADOW_EDGE));
  if (mesh.empty()) return mesh;
  mesh.Append(eng::MeshBuilder::FlatPolygon(shape.outline, shape.cornerRadius, 4, shade(SHADOW_CORE)));
  return mesh;
}

eng::Color BoardShapeMeshes::MarkColour(const eng::Color& piece) {
  const eng::LinearRgb linear = eng::ColourDifference::Linear(piece);
  const double luminance = 0.2126 * linear.r + 0.7152 * linear.g + 0.0722 * linear.b;
  eng::Color mark = luminance > MARK_LIGHT_LUMINANCE ? eng::DirectionalShade::Scale(piece, MARK_DARKENING)
                                                     : eng::Color::Lerp(piece, eng::Color::White(), MARK_LIGHTENING);
  mark.a = 1;
  return mark;
}

eng::Mesh BoardShapeMeshes::Pattern(const BoardShape& shape) {
  if (shape.kind == VisualKind::ScrewHead) {
    // A flat cap in the screw's colour over the middle of the head (and its slot), with one
    // mark of the pattern on it, as large as the cap allows: a glyph, not a texture.
    constexpr int CAP_SEGMENTS = 16;
    eng::Mesh mesh = eng::MeshBuilder::Disc(MARK_RADIUS, CAP_SEGMENTS, shape.inside);
    if (mesh.empty()) return mesh;
    std::vector<eng::Vector2> cap;
    for (int i = 0; i < CAP_SEGMENTS; ++i) {
      const float angle = 2 * 3.14159265f * float(i) / CAP_SEGMENTS;
      cap.push_back(eng::Vector2(std::cos(angle), std::sin(angle)) * MARK_RADIUS);
    }
    // Marks that reach their cell's corners (stripes, checks) fit only drawn a little smaller.
    eng::Mesh glyph;
    for (float cell = MARK_CELL; glyph.empty() && cell > MARK_CELL / 3; cell *= 0.85f)
      glyph = PatternMesh::Build(shape.pattern, cap, {cell, eng::Vector2(0), MARK_RADIUS * 0.05f, {}, 0});
    glyph.SetColors(std::vector<eng::Color>(glyph.vertices().size(), shape.rim));
    mesh.Append(glyph);
    return mesh;
  }
  // On the drawn outline, rounded corners and all; the lattice starts at the outline's
  // lower left, so on a plate of whole cells its points fall on cell corners, edges and
  // centres (where a hole hides the mark under it).
  const std::vector<eng::Vector2> drawn = eng::MeshBuilder::RoundCorners(shape.outline, shape.cornerRadius, 6);
  if (drawn.size() < 3) return {};
  eng::Vector2 low = drawn.front();
  for (const eng::Vector2& p : shape.outline) low = glm::min(low, p);
  return PatternMesh::Build(shape.pattern, drawn, {PATTERN_CELL, low, PATTERN_MARGIN, shape.keepClear, PATTERN_CLEARANCE});
}

eng::Mesh BoardShapeMeshes::Slab(const BoardShape& shape, float cornerRadius, float bevel) {
  eng::ExtrudeStyle style;
  style.depth = shape.thickness > 0 ? shape.thickness : FALLBACK_THICKNESS;
  style.cornerRadius = cornerRadius;
  // A bevel wider than a third of the slab would eat thin arms of a plate away.
  style.bevel = std::min(bevel, style.depth / 2);
  // Centred on the object's plane, where the plate's collider is.
  return ShiftedAlongZ(eng::MeshBuilder::ExtrudedPolygon(shape.outline, style), style.depth / 2);
}

eng::Mesh BoardShapeMeshes::Ice(const BoardShape& shape) {
  // A slab a shade darker than its tint, with two bright streaks slanting across its face:
  // glass-like, and unlike any plate.
  eng::Mesh slab = Slab(shape, ICE_CORNER_RADIUS, ICE_BEVEL);
  if (slab.empty() || shape.outline.size() < 3) return slab;
  std::vector<eng::Color> colors(slab.vertices().size());
  for (size_t i = 0; i < colors.size(); ++i) colors[i] = eng::DirectionalShade::Scale(slab.VertexColor(uint32_t(i)), ICE_BODY_SHADE);
  slab.SetColors(std::move(colors));
  eng::Vector2 low = shape.outline.front(), high = low;
  for (const eng::Vector2& p : shape.outline) low = glm::min(low, p), high = glm::max(high, p);
  const eng::Vector2 size = high - low;
  // On the face itself: appended after it, so drawn over it.
  const float front = -(shape.thickness > 0 ? shape.thickness : FALLBACK_THICKNESS) / 2;
  const float inset = std::min(size.x, size.y) * 0.18f, slant = std::min(size.x, size.y) * 0.35f;
  for (const auto& [at, width] : {std::pair{0.3f, 0.12f}, std::pair{0.55f, 0.05f}}) {
    const float x = low.x + size.x * at, w = std::min(size.x, size.y) * width;
    const std::vector<eng::Vector2> streak{{x, low.y + inset}, {x + w, low.y + inset},
                                           {x + w + slant, high.y - inset}, {x + slant, high.y - inset}};
    if (x + w + slant > high.x - inset * 0.5f) continue;  // too narrow a piece for it
    slab.Append(ShiftedAlongZ(eng::MeshBuilder::FlatPolygon(streak, 0, 1, eng::Color::White()), front));
  }
  return slab;
}

eng::Mesh BoardShapeMeshes::Hole(const BoardShape& shape) {
  const float inner = shape.radius * (1 - HOLE_RIM_SHARE);
  eng::Mesh mesh = eng::MeshBuilder::Disc(inner, HOLE_SEGMENTS, shape.inside);
  if (mesh.empty()) return mesh;
  // The lit far wall, leaving a crescent of shadow at the upper left.
  const eng::Color lit(std::min(1.0f, shape.inside.r * HOLE_LIT_WALL), std::min(1.0f, shape.inside.g * HOLE_LIT_WALL),
                       std::min(1.0f, shape.inside.b * HOLE_LIT_WALL), shape.inside.a);
  eng::Mesh wall = eng::MeshBuilder::Disc(inner * HOLE_LIT_SHARE, HOLE_SEGMENTS, lit);
  std::vector<eng::Vector3> moved = wall.vertices();
  for (eng::Vector3& v : moved) v += eng::Vector3(inner * HOLE_LIT_OFFSET, -inner * HOLE_LIT_OFFSET, 0);
  wall.SetVertices(std::move(moved));
  mesh.Append(wall);
  mesh.Append(eng::MeshBuilder::Ring(inner, shape.radius, HOLE_SEGMENTS, shape.rim));
  return mesh;
}

eng::Mesh BoardShapeMeshes::Screw(const BoardShape& shape) {
  eng::ScrewHeadStyle head;
  head.radius = shape.radius;
  head.height = SCREW_HEAD_HEIGHT;
  head.slotWidth = shape.radius * 0.28f;
  head.segments = SCREW_SEGMENTS;
  head.color = eng::Color::White();
  head.slotColor = eng::Color(0.3f, 0.3f, 0.34f, 1);
  eng::Mesh headMesh = eng::MeshBuilder::ScrewHead(head);
  if (headMesh.empty()) return headMesh;
  // The shaft first: the head is drawn over it. It shows only when the screw is lifted and tilted.
  const float shaftRadius = std::min(SHAFT_RADIUS, shape.radius * 0.6f);
  eng::Mesh mesh = ShiftedAlongZ(
      eng::MeshBuilder::Cylinder(shaftRadius, SHAFT_LENGTH, SHAFT_SEGMENTS, eng::Color(0.72f, 0.72f, 0.76f, 1)),
      SHAFT_LENGTH);
  mesh.Append(headMesh);
  return TurnedAboutZ(std::move(mesh), shape.slotAngle);
}

}  // namespace VelkGames::Tavron::Board
