#pragma once
// One frame's triangles in the render target's pixels (origin top-left, y down), grouped in
// batches that share a texture, ready for SDL_RenderGeometry. Within a batch, consecutive
// triangles form runs that are either wholly opaque or not: opaque runs are drawn without
// blending, which the software renderer does many times faster. Painters fill it; the
// renderer submits it.
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace eng::sdl {

// The render target's size in pixels.
struct TargetSize {
  float width = 1;
  float height = 1;
};

SDL_Color ToSdlColor(const Color& color);

class DrawList {
 public:
  struct Batch {
    SDL_Texture* texture = nullptr;  // null: plain coloured triangles
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
  };
  // Triangles of one batch, in order, that all need blending or all do not.
  struct Run {
    int batch = 0;
    int firstIndex = 0;  // into indices()
    int indexCount = 0;
    bool opaque = true;
  };

  void Clear();
  // Later vertices and triangles use this texture; a change of texture starts a new batch.
  void UseTexture(SDL_Texture* texture);
  // Returns the vertex's index within the current batch, for AddTriangle.
  int AddVertex(const Vector2& position, SDL_Color color, const Vector2& uv = Vector2(0));
  // Adds a triangle over vertices of the current batch. A long thin triangle is cut into
  // smaller ones (adding vertices): SDL's software renderer tests every pixel of a
  // triangle's bounding box, and a slanted sliver's box is mostly empty. So never hold a
  // pointer to a vertex across this call.
  void AddTriangle(int a, int b, int c);
  // The same, never cut. Cutting leaves a new corner in the middle of an edge that the
  // neighbouring triangle does not share, and the rasterizer may leave a crack of
  // background along it: shapes drawn over a contrasting background (the interface's
  // panels) are drawn whole.
  void AddWholeTriangle(int a, int b, int c) { AddTriangleUncut(a, b, c); }
  // Grows the current batch's vertex storage by `count` and returns the first index; the
  // caller writes the vertices in place (the fast path for whole meshes).
  int ReserveVertices(int count);
  SDL_Vertex& VertexAt(int indexInBatch);
  // The next vertex index the current batch would hand out.
  int batchVertexCount() const;

  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<Batch>& batches() const { return batches_; }
  const std::vector<Run>& runs() const { return runs_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

 private:
  Batch& Current();
  void AddTriangleUncut(int a, int b, int c);
  int Midpoint(int a, int b);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;  // relative to their batch's first vertex
  std::vector<Batch> batches_;
  std::vector<Run> runs_;
};

}  // namespace eng::sdl
