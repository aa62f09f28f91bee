#pragma once
// Left mouse button presses and releases pushed onto SDL's event queue at a screen point, as
// if the player clicked there: the SDL backend reads them with the rest of the window's
// events and turns them back into screen points.
#include <SDL2/SDL.h>

#include "apps/tavron/PointerInjector.h"

namespace tavron {

class SdlPointerInjector final : public PointerInjector {
 public:
  explicit SdlPointerInjector(SDL_Window* window) : window_(window) {}
  void Press(eng::Vector2 screen) override { Push(SDL_MOUSEBUTTONDOWN, screen); }
  void Release(eng::Vector2 screen) override { Push(SDL_MOUSEBUTTONUP, screen); }

 private:
  void Push(Uint32 type, eng::Vector2 screen);
  SDL_Window* window_;
};

}  // namespace tavron
