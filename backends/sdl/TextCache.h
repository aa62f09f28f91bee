#pragma once
// Text pictures rendered with SDL_ttf in DejaVu Sans (regular and bold), kept as textures
// and reused while the same text is drawn at the same size, width and alignment. The text
// is white; the painter tints it, so one picture serves every colour and fade. Pictures
// not drawn for a while are dropped when the cache is full.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "backends/sdl/TextSource.h"

namespace eng::sdl {

class TextCache : public TextSource {
 public:
  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  TextCache(SDL_Renderer* renderer, size_t capacity = 256);
  ~TextCache() override;
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // False (with the reason logged) when the fonts could not be opened; texts then draw
  // nothing, and the rest of the frame goes on.
  bool ready() const { return regular_ != nullptr; }

  TextImage Render(const TextRequest& request) override;

  size_t size() const { return entries_.size(); }
  uint64_t renders() const { return renders_; }

 private:
  struct Entry {
    TextRequest request;
    TextImage image;
  };
  struct KeyHash {
    size_t operator()(const TextRequest& r) const;
  };
  TextImage Rasterize(const TextRequest& request);
  void Evict();

  SDL_Renderer* renderer_;
  size_t capacity_;
  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
  bool ttfStarted_ = false;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<TextRequest, std::list<Entry>::iterator, KeyHash> index_;
  uint64_t renders_ = 0;
};

}  // namespace eng::sdl
