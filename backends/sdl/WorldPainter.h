#pragma once
// Draws what one camera sees of the scenes: mesh renderers and line renderers on layers in
// its culling mask, far to near (a painter's sort by view depth per object; per triangle
// too for renderers that ask for it). Back faces and anything crossing the near or far
// plane are left out.
#include <cstdint>
#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "backends/sdl/CameraProjector.h"
#include "backends/sdl/DirtyRegions.h"
#include "backends/sdl/DrawList.h"

namespace eng {
class Camera;
class LineRenderer;
class Mesh;
class MeshRenderer;
struct Color;
}  // namespace eng

namespace eng::sdl {

class WorldPainter {
 public:
  // Finds what the camera sees now. Returns a fingerprint of everything that decides its
  // picture (the camera, the target size, and each renderer's pose, mesh, colour and
  // settings), so a caller can tell when the picture would come out the same.
  uint64_t Prepare(const Camera& camera, TargetSize target);
  // The part of that fingerprint that is the camera's alone: when it changes, every piece
  // lands somewhere else.
  uint64_t cameraKey() const { return cameraKey_; }
  // Draws what the last Prepare found; with `within`, only the pieces whose boxes reach into
  // that rectangle (the caller clips the drawing to it).
  void Draw(DrawList& out, const SDL_Rect* within = nullptr, size_t from = 0, size_t to = SIZE_MAX);
  // One key per piece found, in drawing order (a line's stretches share one).
  const std::vector<uint64_t>& itemKeys() const { return itemKeys_; }
  // What the last Prepare found, one entry per piece in drawing order: a key that changes
  // whenever the piece would draw differently, and the pixels it may cover.
  const std::vector<PictureItem>& pictureItems() const { return pictureItems_; }
  void Paint(const Camera& camera, TargetSize target, DrawList& out) {
    Prepare(camera, target);
    Draw(out);
  }

  // What the last Paint drew, for tests and the frame statistics.
  int objectsDrawn() const { return objectsDrawn_; }

 private:
  struct Item {
    float depth;
    int order;  // hierarchy order, to keep equal depths stable
    MeshRenderer* mesh;
    LineRenderer* line;
    SDL_Rect box{0, 0, 0, 0};
  };
  void Collect(const Camera& camera, const CameraProjector& projector);
  uint64_t Fingerprint(const Camera& camera, TargetSize target);
  // A box sure to hold every pixel the piece draws.
  SDL_Rect BoxOf(const Item& item, const CameraProjector& projector, TargetSize target) const;
  // A line's picture items: one per stretch of a few points.
  void AddLinePieces(const LineRenderer& line, uint64_t key, const CameraProjector& projector);
  void PaintMesh(MeshRenderer& renderer, const CameraProjector& projector, DrawList& out,
                 const SDL_Rect* within = nullptr);
  void PaintLine(LineRenderer& line, const CameraProjector& projector, DrawList& out);
  // The mesh's vertex colours under a tint, worked out once per frame for each pair (many
  // pieces share a mesh and a colour).
  const std::vector<SDL_Color>& ColorsFor(const Mesh& mesh, const Color& tint);

  struct ColorKey {
    const Mesh* mesh;
    float r, g, b, a;
    bool operator==(const ColorKey&) const = default;
  };
  struct ColorKeyHash {
    size_t operator()(const ColorKey& k) const {
      size_t h = std::hash<const void*>()(k.mesh);
      for (float f : {k.r, k.g, k.b, k.a}) h = h * 1000003u ^ std::hash<float>()(f);
      return h;
    }
  };

  std::vector<Item> items_;
  std::vector<PictureItem> pictureItems_;
  std::vector<uint64_t> itemKeys_;
  std::optional<CameraProjector> projector_;
  // Scratch reused across frames.
  std::vector<Vector3> cameraSpace_;
  std::vector<Vector2> pixels_;
  std::vector<uint8_t> usable_;
  std::vector<std::pair<float, int>> triangleOrder_;
  std::vector<Vector2> linePixels_;
  std::vector<float> lineWidths_, lineT_;
  std::unordered_map<ColorKey, std::vector<SDL_Color>, ColorKeyHash> colorCache_;
  int objectsDrawn_ = 0;
  uint64_t cameraKey_ = 0;
};

}  // namespace eng::sdl
