/*
 * Gives each SDL pointer that goes down an engine id, kept in held_ until that pointer is released
 * or cancelled. Translate sorts the SDL event, converts its position with the sizes from the last
 * SetSizes, and passes it to Press, Move or Release, which append to the caller's list. A move or
 * release with no entry in held_ adds nothing, though Translate still returns true for it.
 */
#include "backends/sdl/PointerTranslator.h"

#include <algorithm>

namespace eng::sdl {

// A size of 0 or less is raised to 1, so FromWindow never divides by zero.
void PointerTranslator::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  windowWidth_ = static_cast<float>(std::max(windowWidth, 1));
  windowHeight_ = static_cast<float>(std::max(windowHeight, 1));
  pixelWidth_ = static_cast<float>(std::max(pixelWidth, 1));
  pixelHeight_ = static_cast<float>(std::max(pixelHeight, 1));
}

Vector2 PointerTranslator::FromWindow(float x, float y) const {
  // With a 400 x 800 window of 800 x 1600 pixels, (100, 200) becomes (200, 1600 - 400) = (200,
  // 1200).
  return {x * pixelWidth_ / windowWidth_, pixelHeight_ - y * pixelHeight_ / windowHeight_};
}

Vector2 PointerTranslator::FromNormalized(float x, float y) const {
  // SDL gives finger positions as fractions of the window, so the window's own size plays no part.
  return {x * pixelWidth_, pixelHeight_ - y * pixelHeight_};
}

int PointerTranslator::FreeId() const {
  // With n pointers held, some id from 0 to n is free, so the loop ends; with 0 and 2 held it
  // returns 1.
  for (int id = 0;; ++id) {
    const bool taken = std::any_of(held_.begin(), held_.end(), [&](const auto& h) { return h.second == id; });
    if (!taken) return id;
  }
}

void PointerTranslator::Press(Key key, const Vector2& at, bool mouse, std::vector<InputEvent>& out) {
  // A press for a pointer already down (a missed release) ends the old touch first.
  if (held_.count(key)) Release(key, at, mouse, out);
  const int id = FreeId();
  held_[key] = id;
  out.push_back({InputEvent::Kind::Down, id, at, mouse});
}

void PointerTranslator::Move(Key key, const Vector2& at, bool mouse, std::vector<InputEvent>& out) {
  auto it = held_.find(key);
  if (it == held_.end()) return;
  out.push_back({InputEvent::Kind::Move, it->second, at, mouse});
}

void PointerTranslator::Release(Key key, const Vector2& at, bool mouse, std::vector<InputEvent>& out) {
  auto it = held_.find(key);
  if (it == held_.end()) return;
  out.push_back({InputEvent::Kind::Up, it->second, at, mouse});
  held_.erase(it);
}

void PointerTranslator::CancelAll(std::vector<InputEvent>& out) {
  // A cancel carries the position (0, 0), not the pointer's last one.
  for (const auto& [key, id] : held_) out.push_back({InputEvent::Kind::Cancel, id, Vector2(0), key == kMouse});
  held_.clear();
}

bool PointerTranslator::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      const Vector2 at = FromWindow(float(event.button.x), float(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN) Press(kMouse, at, true, out);
      else Release(kMouse, at, true, out);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      // Hovering finds no kMouse entry in held_, so Move drops it.
      Move(kMouse, FromWindow(float(event.motion.x), float(event.motion.y)), true, out);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      const Key key{event.tfinger.touchId, event.tfinger.fingerId};
      const Vector2 at = FromNormalized(event.tfinger.x, event.tfinger.y);
      if (event.type == SDL_FINGERDOWN) Press(key, at, false, out);
      else if (event.type == SDL_FINGERMOTION) Move(key, at, false, out);
      else Release(key, at, false, out);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace eng::sdl
