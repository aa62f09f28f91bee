#pragma once
// Draws the engine's scenes with an SDL renderer: the world of every enabled camera in
// depth order (each followed by the canvases placed before it), then the overlay canvases,
// in lists of batched triangles handed to SDL_RenderGeometry.
//
// The world seen by the cameras up to the first one that carries canvases is kept in a
// texture. Each frame only the parts of it where something changed are drawn again (where
// a moving screw was and where it is now, clipped to those rectangles), over the rest of
// the kept picture: a puzzle board stands still but for a piece or two, and copying pixels
// costs far less than drawing thousands of triangles. On a software renderer, whose window
// keeps its picture between frames, the same goes for the screen: only the changed
// rectangles are copied from the kept world and have the interface drawn over them again,
// and a frame in which nothing changed draws nothing.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/DirtyRegions.h"
#include "backends/sdl/DrawList.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/TextureUploads.h"
#include "backends/sdl/UiPainter.h"
#include "backends/sdl/WorldPainter.h"

namespace eng {
class Camera;
}

namespace eng::sdl {

class SdlRenderer {
 public:
  enum class CacheMode {
    Off,           // every frame drawn from scratch
    WholePicture,  // the world kept while nothing in it changes, drawn whole otherwise
    Regions,       // only the changed rectangles drawn again (the default)
  };

  struct Stats {
    int triangles = 0;
    int batches = 0;  // draw calls: runs of one texture and one blend mode
    int worldObjects = 0;
    bool worldReused = false;  // nothing of the world was drawn again: the kept picture served
    float worldRedrawn = 1;    // share of the world's pixels drawn again this frame
    float screenRedrawn = 1;   // share of the target's pixels composed again this frame
    int basePieces = 0;        // pieces at rest held in the base picture
  };

  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Renderers without target textures always draw from scratch.
  void setCacheMode(CacheMode mode);
  CacheMode cacheMode() const { return cacheMode_; }
  // On: the default caching; off draws every frame from scratch.
  void setWorldCache(bool enabled) { setCacheMode(enabled ? CacheMode::Regions : CacheMode::Off); }
  // Forgets what the window shows (it was uncovered, resized or restored): the next frame
  // is composed whole.
  void Invalidate() { screenValid_ = false; }

  // Draws the current scenes into the renderer's target (the window or a target texture).
  void Render();
  // Writes what the target now shows as a PNG; call after Render and before presenting.
  bool SaveScreenshot(const std::string& path, std::string& error);

  TargetSize targetSize() const;
  const Stats& stats() const { return stats_; }
  TextCache& textCache() { return text_; }
  const DrawList& drawList() const { return list_; }

 private:
  struct Frame;
  void Clear();
  void FillBackground(const SDL_Rect& rect);
  // Hands list_ to SDL; with `within`, only the triangles that reach into that rectangle.
  void Submit(const SDL_Rect* within = nullptr);
  // The triangles to hand over: those reaching into `within` (all without it), and with
  // `separate`, a triangle of no area between each two (see Submit).
  const int* Prepared(const SDL_Vertex* vertices, const int* indices, int count, bool separate,
                      const SDL_Rect* within, int& preparedCount);
  void RenderFromScratch(const std::vector<Camera*>& cameras);
  // Brings the kept world picture up to date; false when there is none.
  bool UpdateWorldPicture(const Frame& frame, DirtyRegions& dirty);
  void ComposeScreen(const Frame& frame, const DirtyRegions& worldDirty);
  // Paints the interface and the worlds drawn after the kept ones into list_.
  void PaintOverlay(const std::vector<Camera*>& cameras, size_t worldPasses, TargetSize target);
  bool MakeWorldTexture(TargetSize target);
  // The pieces at the bottom of the first camera's world that have stood still a while (the
  // board, its holes, the plates at rest and their shadows), kept in a picture of their own:
  // a changed rectangle of the world starts as a copy of it, and only the pieces above are
  // drawn over it. Brought up to date here; `settled` says whether nothing moves this frame.
  void UpdateBase(const Frame& frame, bool settled);
  // How many pieces of the first camera the base holds for this frame (0: none).
  size_t BaseCount(const Frame& frame) const;

  SDL_Renderer* renderer_;
  TextCache text_;
  TextureUploads textures_;
  UiPainter ui_;
  std::vector<std::unique_ptr<WorldPainter>> painters_;  // one per camera this frame
  DrawList list_;
  std::vector<int> prepared_;
  int preparedTriangles_ = 0;
  Stats stats_;
  CacheMode cacheMode_ = CacheMode::Regions;
  bool software_ = false;
  bool keepsScreen_ = false;  // the target holds its picture from one frame to the next
  SDL_Texture* worldCache_ = nullptr;
  TargetSize worldCacheSize_{0, 0};
  uint64_t worldFrameKey_ = 0;
  bool worldValid_ = false;
  std::vector<PictureItem> worldItems_;
  // The base picture and the pieces it holds.
  static constexpr int STILL_FRAMES = 20;  // a piece this long unchanged counts as at rest
  SDL_Texture* base_ = nullptr;
  std::vector<uint64_t> baseKeys_;
  uint64_t baseFrameKey_ = 0;
  std::unordered_map<uint64_t, long long> firstSeen_;  // piece key -> frame it appeared in
  long long frameNumber_ = 0;
  // What the screen showed after the last frame.
  bool screenValid_ = false;
  uint64_t screenFrameKey_ = 0;
  std::vector<PictureItem> overlayItems_;
};

}  // namespace eng::sdl
