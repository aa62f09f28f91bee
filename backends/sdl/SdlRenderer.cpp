#include "backends/sdl/SdlRenderer.h"

#include <SDL2/SDL_image.h>

#include <memory>

#include "backends/sdl/Fingerprint.h"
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

SdlRenderer::~SdlRenderer() {
  if (worldCache_) SDL_DestroyTexture(worldCache_);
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
  stats_ = {};
  ui_.Collect();
  const std::vector<Camera*> cameras = Camera::allCameras();
  while (painters_.size() < cameras.size()) painters_.push_back(std::make_unique<WorldPainter>());

  // The world passes that come before any canvas can be kept as one picture.
  size_t worldPasses = cameras.size();
  for (size_t i = 0; i < cameras.size(); ++i)
    if (ui_.HasCanvasesFor(cameras[i])) {
      worldPasses = i + 1;
      break;
    }
  Fingerprint fingerprint;
  fingerprint.Add(target.width).Add(target.height).Add(cameras.empty() ? kNoCameraBackground : cameras.front()->backgroundColor());
  for (size_t i = 0; i < cameras.size(); ++i) {
    const uint64_t pass = painters_[i]->Prepare(*cameras[i], target);
    if (i < worldPasses) fingerprint.Add(pass);
  }

  list_.Clear();
  const bool cached = RefreshWorldCache(cameras, worldPasses, target, fingerprint.value());
  if (cached) {
    SDL_SetTextureBlendMode(worldCache_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, worldCache_, nullptr, nullptr);
  } else {
    Clear();
  }
  for (size_t i = 0; i < cameras.size(); ++i) {
    if (!cached || i >= worldPasses) {
      painters_[i]->Draw(list_);
      stats_.worldObjects += painters_[i]->objectsDrawn();
    }
    ui_.Paint(cameras[i], target, list_);
  }
  ui_.Paint(nullptr, target, list_);
  Submit();
}

bool SdlRenderer::RefreshWorldCache(const std::vector<Camera*>& cameras, size_t worldPasses, TargetSize target,
                                    uint64_t fingerprint) {
  if (!worldCacheEnabled_) return false;
  if (worldCache_ && worldCacheSize_.width == target.width && worldCacheSize_.height == target.height &&
      worldCacheFingerprint_ == fingerprint) {
    stats_.worldReused = true;
    return true;
  }
  if (!worldCache_ || worldCacheSize_.width != target.width || worldCacheSize_.height != target.height) {
    if (worldCache_) SDL_DestroyTexture(worldCache_);
    worldCache_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    static_cast<int>(target.width), static_cast<int>(target.height));
    worldCacheSize_ = target;
    if (!worldCache_) {
      static bool warned = false;
      if (!warned) Log::Warning("No texture to keep the board's picture in ({0}); drawing it every frame.", SDL_GetError());
      warned = true;
      worldCacheEnabled_ = false;
      return false;
    }
  }
  SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, worldCache_) != 0) {
    SDL_DestroyTexture(worldCache_);
    worldCache_ = nullptr;
    worldCacheEnabled_ = false;
    return false;
  }
  Clear();
  for (size_t i = 0; i < worldPasses && i < cameras.size(); ++i) {
    painters_[i]->Draw(list_);
    stats_.worldObjects += painters_[i]->objectsDrawn();
  }
  Submit();
  const Stats drawn = stats_;
  list_.Clear();
  SDL_SetRenderTarget(renderer_, screen);
  stats_ = drawn;
  worldCacheFingerprint_ = fingerprint;
  return true;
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
  stats_.triangles += list_.triangleCount();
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
