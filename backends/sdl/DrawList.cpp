#include "backends/sdl/DrawList.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {
// A triangle is cut while its box is bigger than this many pixels and more than this many
// times its own area. Each piece costs the software renderer a set-up worth a few hundred
// pixel tests, so only boxes that are large and mostly empty are worth cutting.
constexpr float kMinBoxToCut = 2000;
constexpr float kWastefulBoxRatio = 3;
constexpr int kMaxCuts = 5;

Uint8 Mix(Uint8 a, Uint8 b) { return static_cast<Uint8>((int(a) + int(b) + 1) / 2); }

Uint8 ToByte(float channel) { return static_cast<Uint8>(Mathf::Clamp01(channel) * 255.0f + 0.5f); }
}  // namespace

SDL_Color ToSdlColor(const Color& color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  runs_.clear();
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
  // Cut at the middle of the longest edge until the pieces fill enough of their boxes.
  struct Piece {
    int a, b, c, depth;
  };
  Piece stack[kMaxCuts * 2 + 2];
  int top = 0;
  stack[top++] = {a, b, c, 0};
  while (top > 0) {
    const Piece p = stack[--top];
    const SDL_Vertex* v = vertices_.data() + Current().firstVertex;
    const SDL_FPoint pa = v[p.a].position, pb = v[p.b].position, pc = v[p.c].position;
    const float box = (std::max({pa.x, pb.x, pc.x}) - std::min({pa.x, pb.x, pc.x})) *
                      (std::max({pa.y, pb.y, pc.y}) - std::min({pa.y, pb.y, pc.y}));
    const float area = std::fabs((pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x)) * 0.5f;
    if (p.depth >= kMaxCuts || box < kMinBoxToCut || box < kWastefulBoxRatio * area) {
      AddTriangleUncut(p.a, p.b, p.c);
      continue;
    }
    auto length2 = [](SDL_FPoint x, SDL_FPoint y) { return (x.x - y.x) * (x.x - y.x) + (x.y - y.y) * (x.y - y.y); };
    const float ab = length2(pa, pb), bc = length2(pb, pc), ca = length2(pc, pa);
    // Rotate so the longest edge runs from the first corner to the second; winding is kept.
    int x = p.a, y = p.b, z = p.c;
    if (bc >= ab && bc >= ca) {
      x = p.b, y = p.c, z = p.a;
    } else if (ca >= ab && ca >= bc) {
      x = p.c, y = p.a, z = p.b;
    }
    const int m = Midpoint(x, y);
    // The second half is pushed first so the pieces come out in order.
    stack[top++] = {m, y, z, p.depth + 1};
    stack[top++] = {x, m, z, p.depth + 1};
  }
}

int DrawList::Midpoint(int a, int b) {
  const SDL_Vertex va = vertices_[size_t(Current().firstVertex + a)];
  const SDL_Vertex vb = vertices_[size_t(Current().firstVertex + b)];
  const SDL_Color color{Mix(va.color.r, vb.color.r), Mix(va.color.g, vb.color.g), Mix(va.color.b, vb.color.b),
                        Mix(va.color.a, vb.color.a)};
  return AddVertex({(va.position.x + vb.position.x) * 0.5f, (va.position.y + vb.position.y) * 0.5f}, color,
                   {(va.tex_coord.x + vb.tex_coord.x) * 0.5f, (va.tex_coord.y + vb.tex_coord.y) * 0.5f});
}

void DrawList::AddTriangleUncut(int a, int b, int c) {
  Batch& batch = Current();
  const SDL_Vertex* v = vertices_.data() + batch.firstVertex;
  // Textured triangles may have see-through texels whatever their colour.
  const bool opaque = !batch.texture && v[a].color.a == 255 && v[b].color.a == 255 && v[c].color.a == 255;
  const int batchIndex = static_cast<int>(batches_.size()) - 1;
  if (runs_.empty() || runs_.back().batch != batchIndex || runs_.back().opaque != opaque)
    runs_.push_back(Run{batchIndex, static_cast<int>(indices_.size()), 0, opaque});
  indices_.insert(indices_.end(), {a, b, c});
  batch.indexCount += 3;
  runs_.back().indexCount += 3;
}

}  // namespace eng::sdl
