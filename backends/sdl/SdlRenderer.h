#pragma once
// Draws the engine's scenes with an SDL renderer: the world of every enabled camera in
// depth order (each with the canvases placed before it), then the overlay canvases, all in
// one list of batched triangles handed to SDL_RenderGeometry.
#include <SDL2/SDL.h>

#include <string>

#include "backends/sdl/DrawList.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/UiPainter.h"
#include "backends/sdl/WorldPainter.h"

namespace eng::sdl {

class SdlRenderer {
 public:
  struct Stats {
    int triangles = 0;
    int batches = 0;  // draw calls: runs of one texture and one blend mode
    int worldObjects = 0;
  };

  explicit SdlRenderer(SDL_Renderer* renderer);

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

  SDL_Renderer* renderer_;
  TextCache text_;
  WorldPainter world_;
  UiPainter ui_;
  DrawList list_;
  Stats stats_;
};

}  // namespace eng::sdl
