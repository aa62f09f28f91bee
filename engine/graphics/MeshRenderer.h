#pragma once
// Draws a mesh at its object's transform. The mesh is shared (many plates of one shape use
// one mesh); the renderer's colour tints every vertex colour. The backends draw renderers
// far to near as their camera sees them; the sorting offset moves one nearer (positive) or
// farther (negative) in that order without moving it, so a decal such as a hole drawn on a
// plate's face stays on top of it.
//
// A mesh handed to a renderer is taken as fixed: backends may keep the picture of a board
// at rest between frames, and notice changes of pose, colour, settings or which mesh is
// used, not edits inside a mesh. To change a shape, hand over a new mesh.
//
// On software renderers each triangle has a set-up cost and see-through triangles cost far
// more than opaque ones: prefer opaque colours and as few segments as look round at the
// piece's size on screen.
#include <memory>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/graphics/Mesh.h"

namespace eng {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, const Color& color = Color::White())
      : mesh_(std::move(mesh)), color_(color) {}

  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
  const Color& color() const { return color_; }
  void setColor(const Color& color) { color_ = color; }
  void setAlpha(float alpha) { color_.a = Mathf::Clamp01(alpha); }

  // World units along the view direction; positive draws later (on top).
  float sortingOffset() const { return sortingOffset_; }
  void setSortingOffset(float offset) { sortingOffset_ = offset; }
  // A hidden renderer keeps its mesh and settings but draws nothing.
  bool visible() const { return visible_; }
  void setVisible(bool value) { visible_ = value; }
  // Sort this mesh's triangles far to near every frame. Convex meshes and the builders'
  // meshes are drawn correctly in their own order, so this is only for meshes that fold
  // over themselves.
  bool sortTriangles() const { return sortTriangles_; }
  void setSortTriangles(bool value) { sortTriangles_ = value; }

  // Whether anything would be drawn: enabled, visible, with a non-empty mesh.
  bool WillDraw() const;

 private:
  std::shared_ptr<const Mesh> mesh_;
  Color color_ = Color::White();
  float sortingOffset_ = 0;
  bool visible_ = true;
  bool sortTriangles_ = false;
};

}  // namespace eng
