/*
 * Draws the cameras' worlds and the interface while redrawing as little as it can. Render prepares
 * one painter per camera and hashes what affects the whole world picture; UpdateWorldPicture then
 * repairs the changed rectangles of worldCache_, starting from base_, a picture of the bottom
 * pieces that have long stood still. ComposeScreen copies the world to the screen and draws the
 * interface and later cameras over it. The steps share list_, which is refilled for each drawing
 * and sent to SDL by Submit. With caching off, or no texture to draw into, RenderFromScratch draws
 * everything.
 */
#include "backends/sdl/SdlRenderer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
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
  // The pieces of the kept passes in camera order, compared with the last frame's to find what
  // changed.
  std::vector<PictureItem> worldItems;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), text_(renderer), textures_(renderer), ui_(text_, &textures_) {
  // Blending is the resting state: FillBackground and Submit change the mode and put it back.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  // A software renderer draws into memory that stays as it was left; other renderers may
  // hand out a different back buffer every frame.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  keepsScreen_ = software_;
}

// Must run before the SDL renderer is destroyed, since that would free these textures too.
SdlRenderer::~SdlRenderer() {
  if (worldCache_) SDL_DestroyTexture(worldCache_);
  if (base_) SDL_DestroyTexture(base_);
}

void SdlRenderer::setCacheMode(CacheMode mode) {
  cacheMode_ = mode;
  // With both flags down, the next cached frame redraws the world and the screen in full.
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
  // At least 1 x 1, because SDL cannot make a texture with a side of 0.
  return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

void SdlRenderer::Clear() {
  // The first camera to draw clears the picture; the ones after it draw over it.
  const SDL_Color c = ToSdlColor(BackgroundOf(Camera::allCameras()));
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  // SDL_RenderClear ignores the clip rectangle and wipes the whole target; redraws of one
  // rectangle use FillBackground instead.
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
  // Painter i serves camera i. painters_ never shrinks here, so it can be longer than the camera
  // list, and loops must go by the cameras.
  frame.cameras = Camera::allCameras();
  while (painters_.size() < frame.cameras.size()) painters_.push_back(std::make_unique<WorldPainter>());

  if (cacheMode_ == CacheMode::Off) {
    RenderFromScratch(frame.cameras);
    return;
  }
  // The world passes that come before any canvas can be kept as one picture.
  frame.worldPasses = frame.cameras.size();
  // With three cameras and a canvas on the second, worldPasses is 2: the first two worlds are
  // kept, while the second's canvas and all of the third are drawn over them. With no canvases,
  // all three worlds are kept.
  for (size_t i = 0; i < frame.cameras.size(); ++i)
    if (ui_.HasCanvasesFor(frame.cameras[i])) {
      frame.worldPasses = i + 1;
      break;
    }
  Fingerprint key;
  // Only what spoils the whole picture belongs in this key. A moved piece is left out, so that it
  // costs just its own rectangles.
  key.Add(frame.target.width).Add(frame.target.height).Add(BackgroundOf(frame.cameras)).Add(frame.worldPasses);
  for (size_t i = 0; i < frame.cameras.size(); ++i) {
    // Cameras past worldPasses are prepared too, because PaintOverlay draws them and ComposeScreen
    // reads their items.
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
  // False means there is no usable world texture. The mode is then already Off, so later frames go
  // straight to drawing from scratch.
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
  // Each camera's interface goes in right after its world, so a later camera covers both. The pass
  // with no camera comes last, on top of all.
  for (size_t i = 0; i < cameras.size(); ++i) {
    painters_[i]->Paint(*cameras[i], target, list_);
    stats_.worldObjects += painters_[i]->objectsDrawn();
    ui_.Paint(cameras[i], target, list_);
  }
  ui_.Paint(nullptr, target, list_);
  Submit();
  stats_.worldRedrawn = stats_.screenRedrawn = 1;
  // The kept pictures were not brought up to date, so they must not be compared with the next
  // frame.
  screenValid_ = false;
  worldValid_ = false;
}

bool SdlRenderer::MakeWorldTexture(TargetSize target) {
  // Both textures are made anew whenever the target's size changes, as they are copied to it pixel
  // for pixel.
  if (worldCache_ && worldCacheSize_.width == target.width && worldCacheSize_.height == target.height) return true;
  if (worldCache_) SDL_DestroyTexture(worldCache_);
  if (base_) SDL_DestroyTexture(base_);
  // The keys describe what is painted in base_; while they are empty, BaseCount gives 0 and the
  // new, unpainted texture is not used.
  baseKeys_.clear();
  base_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                            static_cast<int>(target.width), static_cast<int>(target.height));
  // base_ is only a help: if it cannot be made, the world is still kept and each redraw starts
  // from the background. With no blending, copies replace what lies beneath.
  if (base_) SDL_SetTextureBlendMode(base_, SDL_BLENDMODE_NONE);
  worldCache_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  static_cast<int>(target.width), static_cast<int>(target.height));
  worldCacheSize_ = target;
  // A new texture holds nothing defined, so the next redraw must cover all of it.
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
  // Items are compared piece by piece only if the kept picture is valid and the key is the same;
  // otherwise the whole target counts as changed.
  dirty = worldValid_ && frame.worldKey == worldFrameKey_
                           ? DirtyRegions::Between(worldItems_, frame.worldItems, frame.width, frame.height)
                           : DirtyRegions::Everything(frame.width, frame.height);
  stats_.worldReused = dirty.empty();
  stats_.worldRedrawn = dirty.share();
  worldItems_ = frame.worldItems;
  worldFrameKey_ = frame.worldKey;
  // Remembered so that drawing can return to it: the caller may itself be rendering into a
  // texture.
  SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
  // Runs before the early return because the base grows on frames where nothing changed, and
  // before BaseCount because it may alter the base.
  if (cacheMode_ == CacheMode::Regions) UpdateBase(frame, dirty.empty());
  stats_.basePieces = static_cast<int>(BaseCount(frame));
  if (dirty.empty()) return true;

  // On failure the target has not been switched, so RenderFromScratch draws to the right place.
  if (SDL_SetRenderTarget(renderer_, worldCache_) != 0) {
    SDL_DestroyTexture(worldCache_);
    worldCache_ = nullptr;
    cacheMode_ = CacheMode::Off;
    return false;
  }
  const size_t base = BaseCount(frame);
  for (const SDL_Rect& rect : dirty.rects()) {
    list_.Clear();
    // Null means no clipping and no leaving out of triangles, for a full redraw.
    const SDL_Rect* within = dirty.everything() ? nullptr : &rect;
    for (size_t i = 0; i < frame.worldPasses && i < frame.cameras.size(); ++i) {
      // This only fills list_. The first painter skips the pieces already in base_; later cameras
      // draw all of theirs.
      painters_[i]->Draw(list_, within, i == 0 ? base : 0);
      stats_.worldObjects += painters_[i]->objectsDrawn();
    }
    SDL_RenderSetClipRect(renderer_, within);
    // All textures here have the target's size, so the source and destination are the same
    // rectangle.
    if (base > 0) SDL_RenderCopy(renderer_, base_, within, within);
    else FillBackground(rect);
    Submit(within);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  list_.Clear();
  SDL_SetRenderTarget(renderer_, screen);
  worldValid_ = true;
  return true;
}

// All or nothing: the base counts only if its keys are still the first ones, in the same order.
// With a base of A, B, C, the keys A, B, C, D give 3, but A, C, B, D give 0.
size_t SdlRenderer::BaseCount(const Frame& frame) const {
  if (!base_ || baseKeys_.empty() || baseFrameKey_ != frame.worldKey || frame.worldPasses == 0) return 0;
  const std::vector<uint64_t>& keys = painters_[0]->itemKeys();
  if (keys.size() < baseKeys_.size() || !std::equal(baseKeys_.begin(), baseKeys_.end(), keys.begin())) return 0;
  return baseKeys_.size();
}

void SdlRenderer::UpdateBase(const Frame& frame, bool settled) {
  if (!base_ || frame.worldPasses == 0) return;
  ++frameNumber_;
  const std::vector<uint64_t>& keys = painters_[0]->itemKeys();
  std::unordered_map<uint64_t, long long> seen;
  seen.reserve(keys.size());
  size_t still = 0;
  bool counting = true;
  for (uint64_t key : keys) {
    // A piece keeps the frame number at which its key first appeared. A changed key, or one absent
    // for a frame, starts again from the current number.
    const auto known = firstSeen_.find(key);
    const long long since = known == firstSeen_.end() ? frameNumber_ : known->second;
    seen.emplace(key, since);
    // Counting stops at the first piece that has not been still long enough, since the base lies
    // under all the rest. If pieces 0, 1 and 3 are old enough and 2 is not, the count is 2.
    if (counting && frameNumber_ - since >= STILL_FRAMES) ++still;
    else counting = false;
  }
  // Replaced, not merged, so keys gone from this frame are forgotten and the map cannot grow
  // without end.
  firstSeen_ = std::move(seen);
  const size_t current = BaseCount(frame);
  // Kept while its pieces are unchanged at the bottom; grown only when nothing moves (the
  // redraw then costs a frame nobody waits on), shrunk at once when one of them moves.
  const bool keep = current > 0 && (!settled || still <= current);
  // With 5 pieces in the base and 8 still, it stays at 5 while anything changes and is repainted
  // with 8 once the picture settles. With no usable base, it is painted as soon as one piece is
  // still.
  if (keep || still == 0) {
    if (current == 0) baseKeys_.clear();
    return;
  }
  SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, base_) != 0) return;
  list_.Clear();
  // Only the first pieces, up to the still count, go into the base.
  painters_[0]->Draw(list_, nullptr, 0, still);
  SDL_RenderSetClipRect(renderer_, nullptr);
  Clear();
  Submit();
  list_.Clear();
  SDL_SetRenderTarget(renderer_, screen);
  // Recorded only after painting, so the keys match what the texture holds.
  baseKeys_.assign(keys.begin(), keys.begin() + static_cast<long>(still));
  baseFrameKey_ = frame.worldKey;
}

void SdlRenderer::PaintOverlay(const std::vector<Camera*>& cameras, size_t worldPasses, TargetSize target) {
  list_.Clear();
  for (size_t i = 0; i < cameras.size(); ++i) {
    // With three cameras and worldPasses 2, camera 0 adds nothing, camera 1 only its canvases, and
    // camera 2 its world and canvases. Camera 0 has no canvases to miss, as worldPasses stops at
    // the first camera that has some.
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
  // The target itself is in the key: what was left on one target says nothing about another of the
  // same size.
  key.Add(frame.target.width).Add(frame.target.height).Add(target);
  // Changed rectangles are enough only where the last picture is still on the screen; otherwise
  // all of it is composed again.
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
    // The world's copy wipes the old overlay from the rectangle before the new one is drawn there.
    SDL_RenderCopy(renderer_, worldCache_, within, within);
    Submit(within);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Copies the triangles worth drawing into prepared_, and returns a pointer that holds only until
// the next call.
const int* SdlRenderer::Prepared(const SDL_Vertex* vertices, const int* indices, int count, bool separate,
                                 const SDL_Rect* within, int& preparedCount) {
  prepared_.clear();
  preparedTriangles_ = 0;
  // One pixel of margin keeps triangles that touch the edge. For x 10 and width 20 the limits are
  // 9 and 31, so a triangle starting at x 32 is left out and one starting at 31 stays.
  const float left = within ? float(within->x) - 1 : 0, top = within ? float(within->y) - 1 : 0;
  const float right = within ? float(within->x + within->w) + 1 : 0;
  const float bottom = within ? float(within->y + within->h) + 1 : 0;
  for (int t = 0; t + 2 < count; t += 3) {
    if (within) {
      const SDL_FPoint a = vertices[indices[t]].position, b = vertices[indices[t + 1]].position,
                       c = vertices[indices[t + 2]].position;
      if (std::max({a.x, b.x, c.x}) < left || std::min({a.x, b.x, c.x}) > right || std::max({a.y, b.y, c.y}) < top ||
          std::min({a.y, b.y, c.y}) > bottom)
        continue;
    }
    ++preparedTriangles_;
    // One corner used three times makes the triangle of no area. Two triangles become 9 indices,
    // but preparedTriangles_ still counts 2.
    if (separate && !prepared_.empty()) prepared_.insert(prepared_.end(), 3, indices[t]);
    prepared_.insert(prepared_.end(), {indices[t], indices[t + 1], indices[t + 2]});
  }
  preparedCount = static_cast<int>(prepared_.size());
  return prepared_.data();
}

void SdlRenderer::Submit(const SDL_Rect* within) {
  const std::vector<SDL_Vertex>& vertices = list_.vertices();
  const std::vector<int>& indices = list_.indices();
  const std::vector<DrawList::Batch>& batches = list_.batches();
  for (const DrawList::Run& run : list_.runs()) {
    const DrawList::Batch& batch = batches[size_t(run.batch)];
    // SDL applies this mode to untextured triangles; textured ones follow their texture's own
    // blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, run.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int* runIndices = indices.data() + run.firstIndex;
    int runCount = run.indexCount;
    // Indices count from the batch's first vertex, so SDL is given the vertices from there on.
    const SDL_Vertex* runVertices = vertices.data() + batch.firstVertex;
    // SDL's software renderer draws two untextured triangles in a row that it takes for the
    // halves of an upright rectangle as one rectangle, and takes some pairs that are not
    // (a triangle beside a rectangle's half, sharing its right angle) for one, losing a
    // triangle. A triangle of no area between each pair keeps any two from being paired.
    const bool separate = software_ && !batch.texture;
    // Drawing inside a rectangle, triangles wholly outside it are left out before SDL sets
    // each of them up.
    if (separate || within) runIndices = Prepared(runVertices, runIndices, runCount, separate, within, runCount);
    // Inside a rectangle only the triangles that were kept are counted; a full drawing adds the
    // list's total after the loop.
    if (within) stats_.triangles += preparedTriangles_;
    // Happens when all of the run's triangles lie outside the rectangle.
    if (runCount == 0) continue;
    if (SDL_RenderGeometry(renderer_, batch.texture, runVertices, batch.vertexCount, runIndices, runCount) != 0) {
      static bool warned = false;
      // Logged once, as a failure here would likely repeat for every run of every frame.
      if (!warned) Log::Error("Drawing triangles failed: {0}", SDL_GetError());
      warned = true;
    }
    ++stats_.batches;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  stats_.triangles += within ? 0 : list_.triangleCount();
}

bool SdlRenderer::SaveScreenshot(const std::string& path, std::string& error) {
  const TargetSize size = targetSize();
  const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
  // The deleter frees the surface on every return. Its format is the one asked of
  // SDL_RenderReadPixels, so the pixels go in without conversion by hand.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
  if (!surface) {
    error = std::string("could not make a picture of ") + std::to_string(w) + "x" + std::to_string(h) + ": " +
            SDL_GetError();
    return false;
  }
  // Reads the current target, so it must be called after drawing and before the frame is
  // presented.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
    error = std::string("could not read the window's pixels: ") + SDL_GetError();
    return false;
  }
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    error = "could not write " + path + ": " + IMG_GetError();
    return false;
  }
  // Success leaves `error` untouched; SdlBackend::Draw passes in an empty string and takes one
  // still empty as success.
  return true;
}

}  // namespace eng::sdl
