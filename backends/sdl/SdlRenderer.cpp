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

Color BackgroundOf(const std::vector<Camera*>& cameras) {
  return cameras.empty() ? kNoCameraBackground : cameras.front()->backgroundColor();
}
}  // namespace

// What one frame draws, worked out before anything is drawn.
struct SdlRenderer::Frame {
  std::vector<Camera*> cameras;
  size_t worldPasses = 0;  // cameras whose worlds go into the kept picture
  TargetSize target;
  int width = 1, height = 1;
  uint64_t worldKey = 0;  // the target, the background and the kept cameras
  std::vector<PictureItem> worldItems;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer), ui_(text_) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  // A software renderer draws into memory that stays as it was left; other renderers may
  // hand out a different back buffer every frame.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  keepsScreen_ = software_;
}

SdlRenderer::~SdlRenderer() {
  if (worldCache_) SDL_DestroyTexture(worldCache_);
}

void SdlRenderer::setCacheMode(CacheMode mode) {
  cacheMode_ = mode;
  worldValid_ = false;
  screenValid_ = false;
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
  const SDL_Color c = ToSdlColor(BackgroundOf(Camera::allCameras()));
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::FillBackground(const SDL_Rect& rect) {
  const SDL_Color c = ToSdlColor(BackgroundOf(Camera::allCameras()));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderFillRect(renderer_, &rect);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Render() {
  Frame frame;
  frame.target = targetSize();
  frame.width = static_cast<int>(frame.target.width);
  frame.height = static_cast<int>(frame.target.height);
  stats_ = {};
  ui_.Collect();
  frame.cameras = Camera::allCameras();
  while (painters_.size() < frame.cameras.size()) painters_.push_back(std::make_unique<WorldPainter>());

  if (cacheMode_ == CacheMode::Off) {
    RenderFromScratch(frame.cameras);
    return;
  }
  // The world passes that come before any canvas can be kept as one picture.
  frame.worldPasses = frame.cameras.size();
  for (size_t i = 0; i < frame.cameras.size(); ++i)
    if (ui_.HasCanvasesFor(frame.cameras[i])) {
      frame.worldPasses = i + 1;
      break;
    }
  Fingerprint key;
  key.Add(frame.target.width).Add(frame.target.height).Add(BackgroundOf(frame.cameras)).Add(frame.worldPasses);
  for (size_t i = 0; i < frame.cameras.size(); ++i) {
    const uint64_t pass = painters_[i]->Prepare(*frame.cameras[i], frame.target);
    if (i >= frame.worldPasses) continue;
    key.Add(painters_[i]->cameraKey());
    // In the whole-picture mode any change at all draws the world again.
    if (cacheMode_ == CacheMode::WholePicture) key.Add(pass);
    const std::vector<PictureItem>& items = painters_[i]->pictureItems();
    frame.worldItems.insert(frame.worldItems.end(), items.begin(), items.end());
  }
  frame.worldKey = key.value();

  DirtyRegions worldDirty;
  if (!UpdateWorldPicture(frame, worldDirty)) {
    RenderFromScratch(frame.cameras);
    return;
  }
  ComposeScreen(frame, worldDirty);
}

void SdlRenderer::RenderFromScratch(const std::vector<Camera*>& cameras) {
  const TargetSize target = targetSize();
  list_.Clear();
  Clear();
  for (size_t i = 0; i < cameras.size(); ++i) {
    painters_[i]->Paint(*cameras[i], target, list_);
    stats_.worldObjects += painters_[i]->objectsDrawn();
    ui_.Paint(cameras[i], target, list_);
  }
  ui_.Paint(nullptr, target, list_);
  Submit();
  stats_.worldRedrawn = stats_.screenRedrawn = 1;
  screenValid_ = false;
  worldValid_ = false;
}

bool SdlRenderer::MakeWorldTexture(TargetSize target) {
  if (worldCache_ && worldCacheSize_.width == target.width && worldCacheSize_.height == target.height) return true;
  if (worldCache_) SDL_DestroyTexture(worldCache_);
  worldCache_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  static_cast<int>(target.width), static_cast<int>(target.height));
  worldCacheSize_ = target;
  worldValid_ = false;
  if (!worldCache_) {
    static bool warned = false;
    if (!warned) Log::Warning("No texture to keep the board's picture in ({0}); drawing it every frame.", SDL_GetError());
    warned = true;
    cacheMode_ = CacheMode::Off;
    return false;
  }
  SDL_SetTextureBlendMode(worldCache_, SDL_BLENDMODE_NONE);
  return true;
}

bool SdlRenderer::UpdateWorldPicture(const Frame& frame, DirtyRegions& dirty) {
  if (!MakeWorldTexture(frame.target)) return false;
  dirty = worldValid_ && frame.worldKey == worldFrameKey_
                           ? DirtyRegions::Between(worldItems_, frame.worldItems, frame.width, frame.height)
                           : DirtyRegions::Everything(frame.width, frame.height);
  stats_.worldReused = dirty.empty();
  stats_.worldRedrawn = dirty.share();
  worldItems_ = frame.worldItems;
  worldFrameKey_ = frame.worldKey;
  if (dirty.empty()) return true;

  SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, worldCache_) != 0) {
    SDL_DestroyTexture(worldCache_);
    worldCache_ = nullptr;
    cacheMode_ = CacheMode::Off;
    return false;
  }
  for (const SDL_Rect& rect : dirty.rects()) {
    list_.Clear();
    const SDL_Rect* within = dirty.everything() ? nullptr : &rect;
    for (size_t i = 0; i < frame.worldPasses && i < frame.cameras.size(); ++i) {
      painters_[i]->Draw(list_, within);
      stats_.worldObjects += painters_[i]->objectsDrawn();
    }
    SDL_RenderSetClipRect(renderer_, within);
    FillBackground(rect);
    Submit();
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  list_.Clear();
  SDL_SetRenderTarget(renderer_, screen);
  worldValid_ = true;
  return true;
}

void SdlRenderer::PaintOverlay(const std::vector<Camera*>& cameras, size_t worldPasses, TargetSize target) {
  list_.Clear();
  for (size_t i = 0; i < cameras.size(); ++i) {
    if (i >= worldPasses) {
      painters_[i]->Draw(list_);
      stats_.worldObjects += painters_[i]->objectsDrawn();
    }
    if (i + 1 >= worldPasses) ui_.Paint(cameras[i], target, list_);
  }
  ui_.Paint(nullptr, target, list_);
}

void SdlRenderer::ComposeScreen(const Frame& frame, const DirtyRegions& worldDirty) {
  PaintOverlay(frame.cameras, frame.worldPasses, frame.target);
  // What the screen shows on top of the world: the interface and any later camera.
  std::vector<PictureItem> overlay = ui_.pictureItems();
  for (size_t i = frame.worldPasses; i < frame.cameras.size(); ++i) {
    const std::vector<PictureItem>& items = painters_[i]->pictureItems();
    overlay.insert(overlay.end(), items.begin(), items.end());
  }
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  Fingerprint key;
  key.Add(frame.target.width).Add(frame.target.height).Add(target);
  const bool keep = keepsScreen_ && cacheMode_ == CacheMode::Regions && screenValid_ && key.value() == screenFrameKey_;
  DirtyRegions dirty = keep ? DirtyRegions::Between(overlayItems_, overlay, frame.width, frame.height)
                            : DirtyRegions::Everything(frame.width, frame.height);
  // Where the world changed, the screen changes too.
  if (keep) dirty.Add(worldDirty);
  overlayItems_ = std::move(overlay);
  screenFrameKey_ = key.value();
  screenValid_ = true;
  stats_.screenRedrawn = dirty.share();
  for (const SDL_Rect& rect : dirty.rects()) {
    const SDL_Rect* within = dirty.everything() ? nullptr : &rect;
    SDL_RenderSetClipRect(renderer_, within);
    SDL_RenderCopy(renderer_, worldCache_, within, within);
    Submit();
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

const int* SdlRenderer::Separated(const int* indices, int count, int& separatedCount) {
  separated_.clear();
  for (int t = 0; t + 2 < count; t += 3) {
    if (t > 0) separated_.insert(separated_.end(), 3, indices[t]);
    separated_.insert(separated_.end(), {indices[t], indices[t + 1], indices[t + 2]});
  }
  separatedCount = static_cast<int>(separated_.size());
  return separated_.data();
}

void SdlRenderer::Submit() {
  const std::vector<SDL_Vertex>& vertices = list_.vertices();
  const std::vector<int>& indices = list_.indices();
  const std::vector<DrawList::Batch>& batches = list_.batches();
  for (const DrawList::Run& run : list_.runs()) {
    const DrawList::Batch& batch = batches[size_t(run.batch)];
    SDL_SetRenderDrawBlendMode(renderer_, run.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int* runIndices = indices.data() + run.firstIndex;
    int runCount = run.indexCount;
    // SDL's software renderer draws two untextured triangles in a row that it takes for the
    // halves of an upright rectangle as one rectangle, and takes some pairs that are not
    // (a triangle beside a rectangle's half, sharing its right angle) for one, losing a
    // triangle. A triangle of no area between each pair keeps any two from being paired.
    if (software_ && !batch.texture) runIndices = Separated(runIndices, runCount, runCount);
    if (SDL_RenderGeometry(renderer_, batch.texture, vertices.data() + batch.firstVertex, batch.vertexCount,
                           runIndices, runCount) != 0) {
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
