#pragma once
// Draws the user-interface canvases: each canvas in its sorting order, and inside a canvas
// every graphic in hierarchy order (later siblings on top), tinted by its colour and faded
// by its canvas groups. Images draw their loaded sprite (from a TextureSource) when they
// have one, else a built-in shape (SpriteShapes.h) with its fill amount; texts come from a
// TextSource.
#include <cstdint>
#include <string>
#include <vector>

#include "backends/sdl/DirtyRegions.h"
#include "backends/sdl/DrawList.h"
#include "backends/sdl/TextSource.h"
#include "backends/sdl/TextureSource.h"
#include "engine/base/Math.h"

namespace eng {
class Camera;
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace eng::sdl {

class UiPainter {
 public:
  explicit UiPainter(TextSource& text, TextureSource* textures = nullptr) : text_(text), textures_(textures) {}

  // Finds the canvases to draw this frame.
  void Collect();
  // Draws the collected canvases that `camera` shows (screen-space-camera canvases), or the
  // overlay canvases when `camera` is null.
  void Paint(const Camera* camera, TargetSize target, DrawList& out);
  // Whether any collected canvas is drawn by `camera` (null: overlays).
  bool HasCanvasesFor(const Camera* camera) const;

  int graphicsDrawn() const { return graphicsDrawn_; }
  // Every graphic painted since the last Collect, in order: a key of exactly what it drew
  // (so an unchanged graphic keeps its key) and its pixel box.
  const std::vector<PictureItem>& pictureItems() const { return pictureItems_; }

 private:
  // Where the element's rectangle lands: pixel = origin + u * xAxis + v * yAxis for u, v in
  // canvas units from its lower-left corner.
  struct Placement {
    Vector2 origin, xAxis, yAxis;
    Vector2 size;  // canvas units
    Vector2 Map(const Vector2& local) const { return origin + xAxis * local.x + yAxis * local.y; }
    float pixelsPerUnit() const { return std::max(glm::length(xAxis), glm::length(yAxis)); }
  };
  struct Entry {
    Canvas* canvas;
    int order;
    int sortingOrder;
  };

  void PaintCanvas(Canvas& canvas, TargetSize target, DrawList& out);
  void PaintObject(GameObject& object, Canvas& canvas, bool isCanvasRoot, TargetSize target, DrawList& out);
  bool Place(GameObject& object, Canvas& canvas, TargetSize target, Placement& placement);
  void PaintImage(Image& image, const Placement& placement, DrawList& out);
  void PaintText(Text& text, const Placement& placement, DrawList& out);
  // A loaded sprite: its part of the texture over the element's rectangle, tinted; false
  // when it cannot be drawn (no texture source, an upload that failed).
  bool PaintSpriteAsset(Image& image, const Placement& placement, DrawList& out);

  // Fills a convex polygon (pixel space) with a 1-pixel soft edge; `fade` widens the edge.
  void FillSoft(const std::vector<Vector2>& pixels, SDL_Color color, float fadePixels, DrawList& out);
  void FillBand(const std::vector<Vector2>& outer, const std::vector<Vector2>& inner, SDL_Color color,
                DrawList& out);
  void FillFan(const std::vector<Vector2>& pixels, SDL_Color color, DrawList& out);

  void Record(const DrawList& out, size_t firstVertex, const std::string& words);

  TextSource& text_;
  TextureSource* textures_;
  std::vector<PictureItem> pictureItems_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> zigzag_;
  int graphicsDrawn_ = 0;
};

}  // namespace eng::sdl
