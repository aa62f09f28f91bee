#pragma once
// Meshes for the board's pieces. Every shape stands on the x-y plane at z = 0 and rises
// toward the viewer (the camera looks along +z, so "up" out of the board is -z). Shapes
// come out lit by DirectionalShade and coloured with the colour given; leave it white and
// tint with MeshRenderer::setColor to share one mesh among pieces of many colours.
// Bad sizes or outlines give an empty mesh and a logged error that names the problem.
#include <vector>

#include "engine/base/Math.h"
#include "engine/graphics/Mesh.h"

namespace eng {

struct ExtrudeStyle {
  float depth = 0.2f;         // how far the front face stands out of z = 0
  float cornerRadius = 0.1f;  // clamped per corner to what its edges allow
  int cornerSegments = 6;     // straight pieces per rounded corner
  float bevel = 0.04f;        // width of the lit rim round the front face; 0 for none
  Color color = Color::White();
};

struct ScrewHeadStyle {
  float radius = 0.25f;
  float height = 0.12f;
  float slotWidth = 0.07f;  // 0 for a head without a slot
  int segments = 24;
  Color color = Color(0.82f, 0.84f, 0.88f, 1);
  Color slotColor = Color(0.25f, 0.27f, 0.32f, 1);
};

class MeshBuilder {
 public:
  // A plate: the outline (either winding, no crossing edges) with its corners rounded,
  // pushed out to `depth`.
  static Mesh ExtrudedPolygon(const std::vector<Vector2>& outline, const ExtrudeStyle& style);
  // A plate of width by height centred on the origin.
  static Mesh RoundedBox(const Vector2& size, const ExtrudeStyle& style);
  // The rounded outline as one flat face at z = 0 (a plate's shadow, a decal).
  static Mesh FlatPolygon(const std::vector<Vector2>& outline, float cornerRadius, int cornerSegments,
                          const Color& color);
  // A flat ring facing the viewer, between the two radii (a hole's rim).
  static Mesh Ring(float innerRadius, float outerRadius, int segments, const Color& color);
  // A flat disc facing the viewer.
  static Mesh Disc(float radius, int segments, const Color& color);
  // A round column from z = 0 up to z = -height, with a cap.
  static Mesh Cylinder(float radius, float height, int segments, const Color& color);
  // A screw's head: a short column with a domed cap and a slot across it.
  static Mesh ScrewHead(const ScrewHeadStyle& style);

  // The outline with each corner replaced by an arc of up to `radius`, counter-clockwise.
  // Empty when the outline has fewer than three points or no area.
  static std::vector<Vector2> RoundCorners(const std::vector<Vector2>& outline, float radius, int segments);
};

}  // namespace eng
