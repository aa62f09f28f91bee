#pragma once
// A part of a texture drawn as a picture: its rectangle in the texture's pixels (origin at
// the texture's bottom-left corner, y up, as sprites are laid out) and its pivot in pixels
// from that rectangle's bottom-left corner.
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Rect.h"
#include "engine/texture/Texture2D.h"

namespace eng {

struct Sprite {
  TextureRef texture;
  Rect rect;
  Vector2 pivot{0};
  std::string name;

  // A sprite over the whole texture, pivoted at its middle (each half rounded toward zero).
  static std::shared_ptr<const Sprite> Whole(TextureRef texture);
  // The rectangle as fractions of the texture, for drawing: u0, v0 (top-left) to u1, v1
  // (bottom-right) with v counted down from the top row, as the pixels are stored.
  struct UvRect {
    float u0, v0, u1, v1;
  };
  UvRect Uvs() const;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace eng
