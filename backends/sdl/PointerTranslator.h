#pragma once
// Turns SDL's mouse and touch events into the engine's pointer events: screen pixels with
// the origin at the bottom-left and y up, each held pointer under the lowest free index
// (the mouse, when free, is pointer 0). The mouse reports only while its left button is
// held, like a finger. Touches SDL copies as mouse events, and the mouse copied as
// touches, are ignored so nothing arrives twice.
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Backend.h"

namespace eng::sdl {

class PointerTranslator {
 public:
  // Window size in SDL's window units and in drawable pixels; they differ on high-DPI screens.
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  // Appends what the event means to `out`; returns whether it was a pointer event.
  bool Translate(const SDL_Event& event, std::vector<InputEvent>& out);
  // Every held pointer is cancelled (focus lost, app sent to the background).
  void CancelAll(std::vector<InputEvent>& out);

  int heldCount() const { return static_cast<int>(held_.size()); }

 private:
  // A finger is its touch device and its finger id (ids are unique per device only).
  using Key = std::pair<int64_t, int64_t>;
  static constexpr Key kMouse{INT64_MIN, 0};

  Vector2 FromWindow(float x, float y) const;
  Vector2 FromNormalized(float x, float y) const;
  int FreeId() const;
  void Press(Key key, const Vector2& at, bool mouse, std::vector<InputEvent>& out);
  void Move(Key key, const Vector2& at, bool mouse, std::vector<InputEvent>& out);
  void Release(Key key, const Vector2& at, bool mouse, std::vector<InputEvent>& out);

  float windowWidth_ = 1, windowHeight_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
  std::map<Key, int> held_;  // SDL pointer -> engine pointer id
};

}  // namespace eng::sdl
