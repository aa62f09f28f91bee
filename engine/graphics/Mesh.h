#pragma once
// Triangles to draw: vertex positions in the owner's local space, three indices per
// triangle, and either one colour for the whole mesh or one colour per vertex. Front faces
// wind counter-clockwise as the viewer sees them; the renderer skips back faces.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace eng {

class Mesh {
 public:
  Mesh() = default;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  // Empty when the mesh has one colour.
  const std::vector<Color>& colors() const { return colors_; }
  const Color& color() const { return color_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  bool empty() const { return triangles_.empty(); }

  // Replacing the vertices drops triangles and colours that no longer fit them.
  void SetVertices(std::vector<Vector3> vertices);
  // Refused with a logged error (the mesh keeps its triangles) when the count is not a
  // multiple of three or an index names no vertex.
  bool SetTriangles(std::vector<uint32_t> triangles);
  // One colour per vertex; refused with a logged error when the counts differ. An empty
  // list goes back to the single colour.
  bool SetColors(std::vector<Color> colors);
  void SetColor(const Color& color) { color_ = color; }
  Color VertexColor(uint32_t index) const { return colors_.empty() ? color_ : colors_[index]; }

  // Appends another mesh (its single colour becomes per-vertex colours when needed).
  void Append(const Mesh& other);
  // Appends a triangle over three vertices added with the given colour.
  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color);

  // The centre of the vertices' bounding box, in local space (kept up to date as vertices
  // change, since renderers ask every frame).
  Vector3 BoundsCenter() const { return vertices_.empty() ? Vector3(0) : (boundsMin_ + boundsMax_) * 0.5f; }
  // The corners of that box (both zero for an empty mesh).
  const Vector3& BoundsMin() const { return boundsMin_; }
  const Vector3& BoundsMax() const { return boundsMax_; }

 private:
  void PromoteToVertexColors();
  void GrowBounds(const Vector3& v);
  // Whether the incoming part needs per-vertex colours (converting the mesh if so).
  bool PrepareColorsFor(const Color& incoming, bool incomingHasVertexColors);

  std::vector<Vector3> vertices_;
  std::vector<uint32_t> triangles_;
  std::vector<Color> colors_;
  Color color_ = Color::White();
  Vector3 boundsMin_{0}, boundsMax_{0};
};

}  // namespace eng
