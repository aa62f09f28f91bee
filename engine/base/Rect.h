#pragma once
// An axis-aligned rectangle in screen pixels: position of its lower-left corner and its size.

namespace eng {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  bool operator==(const Rect&) const = default;
};

}  // namespace eng
