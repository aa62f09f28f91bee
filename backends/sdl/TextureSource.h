#pragma once
// Where the UI painter gets the SDL texture of an engine texture. The SDL side uploads each
// texture once and again only when its pixels change.
#include <SDL2/SDL.h>

#include "engine/texture/Texture2D.h"

namespace eng::sdl {

class TextureSource {
 public:
  virtual ~TextureSource() = default;
  // Null when the texture cannot be uploaded (the reason is logged once).
  virtual SDL_Texture* Upload(const Texture2D& texture) = 0;
};

}  // namespace eng::sdl
