#include "backends/sdl/SdlRenderer.h"

#include <SDL2/SDL_image.h>

#include <memory>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

namespace eng::sdl {

namespace {
// Seen when no camera is enabled (between scenes): a calm dark blue rather than black.
constexpr Color kNoCameraBackground{0.12f, 0.14f, 0.2f, 1};
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer), ui_(text_) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

TargetSize SdlRenderer::targetSize() const {
  int w = 0, h = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
    SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  } else {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  }
  return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

void SdlRenderer::Clear() {
  // The first camera to draw clears the picture; the ones after it draw over it.
  const std::vector<Camera*> cameras = Camera::allCameras();
  const Color background = cameras.empty() ? kNoCameraBackground : cameras.front()->backgroundColor();
  const SDL_Color c = ToSdlColor(background);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::Render() {
  const TargetSize target = targetSize();
  Clear();
  list_.Clear();
  stats_ = {};
  ui_.Collect();
  for (Camera* camera : Camera::allCameras()) {
    world_.Paint(*camera, target, list_);
    stats_.worldObjects += world_.objectsDrawn();
    ui_.Paint(camera, target, list_);
  }
  ui_.Paint(nullptr, target, list_);
  Submit();
}

void SdlRenderer::Submit() {
  const std::vector<SDL_Vertex>& vertices = list_.vertices();
  const std::vector<int>& indices = list_.indices();
  const std::vector<DrawList::Batch>& batches = list_.batches();
  for (const DrawList::Run& run : list_.runs()) {
    const DrawList::Batch& batch = batches[size_t(run.batch)];
    SDL_SetRenderDrawBlendMode(renderer_, run.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(renderer_, batch.texture, vertices.data() + batch.firstVertex, batch.vertexCount,
                           indices.data() + run.firstIndex, run.indexCount) != 0) {
      static bool warned = false;
      if (!warned) Log::Error("Drawing triangles failed: {0}", SDL_GetError());
      warned = true;
    }
    ++stats_.batches;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  stats_.triangles = list_.triangleCount();
}

bool SdlRenderer::SaveScreenshot(const std::string& path, std::string& error) {
  const TargetSize size = targetSize();
  const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
  if (!surface) {
    error = std::string("could not make a picture of ") + std::to_string(w) + "x" + std::to_string(h) + ": " +
            SDL_GetError();
    return false;
  }
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
    error = std::string("could not read the window's pixels: ") + SDL_GetError();
    return false;
  }
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    error = "could not write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace eng::sdl
