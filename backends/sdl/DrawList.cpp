#include "backends/sdl/DrawList.h"

namespace eng::sdl {

namespace {
Uint8 ToByte(float channel) { return static_cast<Uint8>(Mathf::Clamp01(channel) * 255.0f + 0.5f); }
}  // namespace

SDL_Color ToSdlColor(const Color& color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

DrawList::Batch& DrawList::Current() {
  if (batches_.empty()) UseTexture(nullptr);
  return batches_.back();
}

void DrawList::UseTexture(SDL_Texture* texture) {
  if (!batches_.empty()) {
    Batch& last = batches_.back();
    if (last.texture == texture) return;
    if (last.indexCount == 0) {  // nothing drawn with the old texture: reuse the batch
      vertices_.resize(static_cast<size_t>(last.firstVertex));
      last = Batch{texture, last.firstVertex, 0, last.firstIndex, 0};
      return;
    }
  }
  batches_.push_back(Batch{texture, static_cast<int>(vertices_.size()), 0, static_cast<int>(indices_.size()), 0});
}

int DrawList::AddVertex(const Vector2& position, SDL_Color color, const Vector2& uv) {
  Batch& batch = Current();
  vertices_.push_back(SDL_Vertex{{position.x, position.y}, color, {uv.x, uv.y}});
  return batch.vertexCount++;
}

int DrawList::ReserveVertices(int count) {
  Batch& batch = Current();
  const int first = batch.vertexCount;
  vertices_.resize(vertices_.size() + static_cast<size_t>(count));
  batch.vertexCount += count;
  return first;
}

SDL_Vertex& DrawList::VertexAt(int indexInBatch) {
  return vertices_[static_cast<size_t>(Current().firstVertex + indexInBatch)];
}

int DrawList::batchVertexCount() const { return batches_.empty() ? 0 : batches_.back().vertexCount; }

void DrawList::AddTriangle(int a, int b, int c) {
  Batch& batch = Current();
  indices_.insert(indices_.end(), {a, b, c});
  batch.indexCount += 3;
}

}  // namespace eng::sdl
