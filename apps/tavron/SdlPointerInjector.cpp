/*
 * Converts a screen point from drawable pixels with y up to window units with y down, and queues
 * it as a left mouse button event for the window. Press and release differ only in the event type
 * and state.
 */
#include "apps/tavron/SdlPointerInjector.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace tavron {

void SdlPointerInjector::Push(Uint32 type, eng::Vector2 screen) {
  // Window units may differ from the drawable's pixels (high-DPI screens).
  int windowWidth = 1, windowHeight = 1, pixelWidth = 1, pixelHeight = 1;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (SDL_Renderer* renderer = SDL_GetRenderer(window_)) SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight);
  else SDL_GetWindowSize(window_, &pixelWidth, &pixelHeight);
  // Both sizes are divisors below, so neither may be zero.
  pixelWidth = std::max(pixelWidth, 1);
  pixelHeight = std::max(pixelHeight, 1);

  SDL_Event event{};
  event.type = type;
  event.button.windowID = SDL_GetWindowID(window_);
  event.button.which = 0;  // the mouse, not a touch SDL copied
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = static_cast<Sint32>(std::lround(screen.x * float(windowWidth) / float(pixelWidth)));
  // In a window of 800 by 600 units with 1600 by 1200 pixels, the point (400, 900) becomes x 200
  // and y (1200 - 900) * 600 / 1200 = 150.
  event.button.y = static_cast<Sint32>(std::lround((float(pixelHeight) - screen.y) * float(windowHeight) / float(pixelHeight)));
  if (SDL_PushEvent(&event) < 0) eng::Log::Error("A click could not be queued: {0}", SDL_GetError());
}

}  // namespace tavron
