/*
 * Turns text requests into white SDL textures and keeps the latest ones. Render looks a request up
 * in index_, whose iterators point into entries_: a hit moves to the front of that list, while a
 * miss goes through Rasterize, is stored in both and may push old pictures out through Evict. The
 * list and the index must therefore change together. The textures belong to the cache, so a handle
 * given to a caller lasts only until its entry is evicted or the cache is destroyed.
 */
#include "backends/sdl/TextCache.h"

#include <algorithm>
#include <functional>

#include "engine/platform/Log.h"

namespace eng::sdl {

namespace {
constexpr int kMaxPixelSize = 512;  // far beyond any label; keeps a runaway tween from huge textures

// The widest run of the text between spaces and line breaks, in pixels at the font's size.
int WidestWord(TTF_Font* font, const std::string& text) {
  int widest = 0;
  size_t start = 0;
  while (start < text.size()) {
    // With no separator left, npos is cut to the text's end. Neighbouring separators give an empty
    // run, which is skipped: "a  bc" measures "a" and "bc".
    const size_t end = std::min(text.find_first_of(" \n", start), text.size());
    if (end > start) {
      int w = 0, h = 0;
      if (TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    start = end + 1;
  }
  return widest;
}
}  // namespace

// Covers the same fields as TextRequest's equality, so equal requests hash alike.
size_t TextCache::KeyHash::operator()(const TextRequest& r) const {
  size_t h = std::hash<std::string>()(r.text);
  auto mix = [&](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<size_t>(r.pixelSize));
  mix(static_cast<size_t>(r.wrapWidth));
  mix(static_cast<size_t>(r.bold));
  mix(static_cast<size_t>(r.align));
  return h;
}

TextCache::TextCache(SDL_Renderer* renderer, size_t capacity) : renderer_(renderer), capacity_(capacity) {
  if (TTF_WasInit() == 0) {
    if (TTF_Init() != 0) {
      Log::Error("SDL_ttf could not start: {0}", TTF_GetError());
      return;
    }
    // Set only when this object started SDL_ttf, so the destructor does not shut it down under
    // another user.
    ttfStarted_ = true;
  }
  regular_ = TTF_OpenFont(kRegularFont, 32);
  if (!regular_) {
    Log::Error("Font {0} could not be opened ({1}); texts will not be drawn. Install fonts-dejavu-core.",
               kRegularFont, TTF_GetError());
    return;
  }
  bold_ = TTF_OpenFont(kBoldFont, 32);
  if (!bold_) Log::Warning("Font {0} could not be opened ({1}); bold texts use the regular face.", kBoldFont, TTF_GetError());
}

TextCache::~TextCache() {
  // The renderer must still exist here, since destroying it frees its textures too.
  for (Entry& e : entries_) SDL_DestroyTexture(e.image.texture);
  if (bold_) TTF_CloseFont(bold_);
  if (regular_) TTF_CloseFont(regular_);
  if (ttfStarted_) TTF_Quit();
}

TextImage TextCache::Render(const TextRequest& request) {
  if (!ready() || request.text.empty()) return {};
  if (auto it = index_.find(request); it != index_.end()) {
    // Splicing relinks the node without moving it, so the iterator held in index_ stays valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->image;
  }
  const TextImage image = Rasterize(request);
  if (!image.texture) return {};
  entries_.push_front(Entry{request, image});
  index_[request] = entries_.begin();
  Evict();
  return image;
}

void TextCache::Evict() {
  while (entries_.size() > capacity_) {
    Entry& last = entries_.back();
    SDL_DestroyTexture(last.image.texture);
    // The key is read from the list node, so the index entry goes before the node does.
    index_.erase(last.request);
    entries_.pop_back();
  }
}

TextImage TextCache::Rasterize(const TextRequest& request) {
  TTF_Font* font = request.bold && bold_ ? bold_ : regular_;
  // Both faces are shared by all requests, so the size is set each time, and before WidestWord
  // measures with it.
  if (TTF_SetFontSize(font, std::clamp(request.pixelSize, 1, kMaxPixelSize)) != 0) {
    Log::Error("Font size {0} could not be set: {1}", request.pixelSize, TTF_GetError());
    return {};
  }
  TTF_SetFontWrappedAlign(font, request.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : request.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
  // Lines break only between words: a word wider than the label ("1.23m" in a narrow coin
  // counter) comes out wider than asked, and the painter shrinks it into the label.
  int wrapWidth = std::max(request.wrapWidth, 0);
  if (wrapWidth > 0) wrapWidth = std::max(wrapWidth, WidestWord(font, request.text));
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, request.text.c_str(), white, static_cast<Uint32>(wrapWidth));
  if (!surface) {
    Log::Error("Text '{0}' could not be rendered: {1}", request.text, TTF_GetError());
    return {};
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  TextImage image{texture, surface->w, surface->h};
  // Freed before the texture is checked, so the failure path releases it too.
  SDL_FreeSurface(surface);
  if (!texture) {
    Log::Error("Text '{0}' could not be made a texture: {1}", request.text, SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  ++renders_;
  return image;
}

}  // namespace eng::sdl
