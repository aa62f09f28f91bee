#pragma once
// Draws the engine's scenes with an SDL renderer: the world of every enabled camera in
// depth order (each followed by the canvases placed before it), then the overlay canvases,
// in lists of batched triangles handed to SDL_RenderGeometry.
//
// The world seen by the cameras up to the first one that carries canvases is kept in a
// texture and only drawn again when something in it changed (a pose, a mesh, a colour, a
// camera, the size): a puzzle board stands still most of the time, and copying one picture
// costs far less than drawing thousands of triangles.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/DrawList.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/UiPainter.h"
#include "backends/sdl/WorldPainter.h"

namespace eng {
class Camera;
}

namespace eng::sdl {

class SdlRenderer {
 public:
  struct Stats {
    int triangles = 0;
    int batches = 0;  // draw calls: runs of one texture and one blend mode
    int worldObjects = 0;
    bool worldReused = false;  // the world came from the texture kept from an earlier frame
  };

  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // On by default; off draws every frame from scratch (renderers without target textures
  // always do).
  void setWorldCache(bool enabled) { worldCacheEnabled_ = enabled; }

  // Draws the current scenes into the renderer's target (the window or a target texture).
  void Render();
  // Writes what the target now shows as a PNG; call after Render and before presenting.
  bool SaveScreenshot(const std::string& path, std::string& error);

  TargetSize targetSize() const;
  const Stats& stats() const { return stats_; }
  TextCache& textCache() { return text_; }
  const DrawList& drawList() const { return list_; }

 private:
  void Clear();
  void Submit();
  // Brings the kept world picture up to date for this frame; false when there is none.
  bool RefreshWorldCache(const std::vector<Camera*>& cameras, size_t worldPasses, TargetSize target, uint64_t fingerprint);

  SDL_Renderer* renderer_;
  TextCache text_;
  WorldPainter world_;
  UiPainter ui_;
  std::vector<std::unique_ptr<WorldPainter>> painters_;  // one per camera this frame
  DrawList list_;
  Stats stats_;
  bool worldCacheEnabled_ = true;
  SDL_Texture* worldCache_ = nullptr;
  TargetSize worldCacheSize_{0, 0};
  uint64_t worldCacheFingerprint_ = 0;
};

}  // namespace eng::sdl
