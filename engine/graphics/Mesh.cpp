/*
 * Stores and grows a triangle mesh while keeping its arrays consistent: each index names a vertex,
 * and the colour list is either empty or as long as the vertex list. The setters check or drop
 * whatever would break this, so vertices go in before triangles and colours. Append and
 * AddTriangle settle the colour mode first, then add vertices, bounds and colours together.
 */
#include "engine/graphics/Mesh.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace eng {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  if (!vertices_.empty()) boundsMin_ = boundsMax_ = vertices_.front();
  for (const Vector3& v : vertices_) {
    boundsMin_ = glm::min(boundsMin_, v);
    boundsMax_ = glm::max(boundsMax_, v);
  }
  const auto count = static_cast<uint32_t>(vertices_.size());
  // One index out of range drops the whole list, not just its triangle.
  const bool trianglesFit = std::all_of(triangles_.begin(), triangles_.end(), [&](uint32_t i) { return i < count; });
  if (!trianglesFit) triangles_.clear();
  if (!colors_.empty() && colors_.size() != vertices_.size()) colors_.clear();
}

bool Mesh::SetTriangles(std::vector<uint32_t> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error("Mesh triangles need three indices each; got {0} indices.", triangles.size());
    return false;
  }
  // Everything is checked before the move below, so a refusal changes nothing.
  for (size_t i = 0; i < triangles.size(); ++i) {
    if (triangles[i] >= vertices_.size()) {
      Log::Error("Mesh triangle index {0} at position {1} names no vertex (the mesh has {2}).", triangles[i], i,
                 vertices_.size());
      return false;
    }
  }
  triangles_ = std::move(triangles);
  return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
  if (!colors.empty() && colors.size() != vertices_.size()) {
    Log::Error("Mesh has {0} vertices but {1} colours were given.", vertices_.size(), colors.size());
    return false;
  }
  colors_ = std::move(colors);
  return true;
}

void Mesh::PromoteToVertexColors() {
  if (colors_.empty()) colors_.assign(vertices_.size(), color_);
}

// Keeps a single colour while every vertex shares it; switches to per-vertex colours as
// soon as a differently coloured part joins.
bool Mesh::PrepareColorsFor(const Color& incoming, bool incomingHasVertexColors) {
  const bool perVertex =
      !colors_.empty() || incomingHasVertexColors || (!vertices_.empty() && incoming != color_);
  if (perVertex) {
    PromoteToVertexColors();
  } else if (vertices_.empty()) {
    // An empty mesh takes the first part's colour: adding red to it stays single-coloured, and
    // adding blue next fills the colour list with red before blue joins.
    color_ = incoming;
  }
  return perVertex;
}

void Mesh::Append(const Mesh& other) {
  if (other.empty()) return;
  const auto base = static_cast<uint32_t>(vertices_.size());
  // Must run before the vertices are added, because promotion gives the old colour to every vertex
  // present.
  const bool perVertex = PrepareColorsFor(other.color_, !other.colors_.empty());
  for (const Vector3& v : other.vertices_) {
    vertices_.push_back(v);
    GrowBounds(v);
  }
  if (perVertex)
    for (uint32_t i = 0; i < other.vertices_.size(); ++i) colors_.push_back(other.VertexColor(i));
  // Indices shift past the existing vertices: with 4 already here, the other mesh's 0, 1, 2 become
  // 4, 5, 6.
  for (uint32_t index : other.triangles_) triangles_.push_back(base + index);
}

void Mesh::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) {
  const bool perVertex = PrepareColorsFor(color, false);
  const auto base = static_cast<uint32_t>(vertices_.size());
  for (const Vector3& v : {a, b, c}) {
    vertices_.push_back(v);
    GrowBounds(v);
    if (perVertex) colors_.push_back(color);
  }
  triangles_.insert(triangles_.end(), {base, base + 1, base + 2});
}

void Mesh::GrowBounds(const Vector3& v) {
  // Callers push `v` first, so a size of 1 means it starts the box; otherwise the origin would be
  // included.
  if (vertices_.size() == 1) {
    boundsMin_ = boundsMax_ = v;
    return;
  }
  boundsMin_ = glm::min(boundsMin_, v);
  boundsMax_ = glm::max(boundsMax_, v);
}

}  // namespace eng
