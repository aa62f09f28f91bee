/*
 * Keeps one static SDL texture per engine texture id and refills it when the version differs.
 * Upload stamps the entry with a clock that advances on each call, returns at once on a matching
 * version, and otherwise creates or refills the texture; DropOldest then uses the stamps to pick
 * what to discard.
 */
#include "backends/sdl/TextureUploads.h"

#include <vector>

#include "engine/platform/Log.h"

namespace eng::sdl {

TextureUploads::~TextureUploads() {
  for (auto& [id, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextureUploads::Upload(const Texture2D& texture) {
  ++clock_;
  auto [it, added] = entries_.try_emplace(texture.id());
  Entry& entry = it->second;
  entry.lastUse = clock_;
  if (!added && entry.texture && entry.version == texture.version()) return entry.texture;
  if (!entry.texture) {
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                      texture.height());
    if (!entry.texture) {
      if (!warned_) Log::Error("A texture of {0}x{1} can not be uploaded: {2}", texture.width(), texture.height(),
                               SDL_GetError());
      warned_ = true;
      // Takes the new entry out again, so the next call retries and DropOldest meets no null
      // texture.
      entries_.erase(it);
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  }
  // RGBA32 is R, G, B, A in memory, the texture's own order.
  const std::vector<std::uint8_t> rgba = texture.ToRGBA32();
  // The pitch is bytes per row: 100 pixels take 400.
  SDL_UpdateTexture(entry.texture, nullptr, rgba.data(), texture.width() * 4);
  entry.version = texture.version();
  ++uploads_;
  // One drop is enough, as a call adds at most one entry.
  if (entries_.size() > capacity_) DropOldest();
  return entry.texture;
}

void TextureUploads::DropOldest() {
  auto oldest = entries_.begin();
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->second.lastUse < oldest->second.lastUse) oldest = it;
  if (oldest->second.lastUse == clock_) return;  // everything is in use this frame
  SDL_DestroyTexture(oldest->second.texture);
  entries_.erase(oldest);
}

}  // namespace eng::sdl
