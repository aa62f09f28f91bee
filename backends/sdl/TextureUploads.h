#pragma once
// Engine textures uploaded to the renderer, kept by texture id and uploaded again when a
// texture's version changes. Textures not drawn for a while are dropped when there are many.
#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>

#include "backends/sdl/TextureSource.h"

namespace eng::sdl {

class TextureUploads : public TextureSource {
 public:
  explicit TextureUploads(SDL_Renderer* renderer, std::size_t capacity = 64)
      : renderer_(renderer), capacity_(capacity) {}
  ~TextureUploads() override;
  TextureUploads(const TextureUploads&) = delete;
  TextureUploads& operator=(const TextureUploads&) = delete;

  SDL_Texture* Upload(const Texture2D& texture) override;
  std::size_t size() const { return entries_.size(); }
  std::uint64_t uploads() const { return uploads_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    std::uint64_t lastUse = 0;
  };
  void DropOldest();

  SDL_Renderer* renderer_;
  std::size_t capacity_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::uint64_t clock_ = 0;
  std::uint64_t uploads_ = 0;
  bool warned_ = false;
};

}  // namespace eng::sdl
