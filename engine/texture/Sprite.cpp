/*
 * Builds whole-texture sprites and converts a sprite's bottom-left-origin rectangle into top-down
 * texture fractions.
 */
#include "engine/texture/Sprite.h"

namespace eng {

std::shared_ptr<const Sprite> Sprite::Whole(TextureRef texture) {
  auto sprite = std::make_shared<Sprite>();
  if (texture) {
    const int width = texture->width(), height = texture->height();
    sprite->rect = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    // Integer halves: a 5x4 texture pivots at (2, 2).
    sprite->pivot = Vector2(static_cast<float>(width / 2), static_cast<float>(height / 2));
    sprite->name = texture->name();
  }
  sprite->texture = std::move(texture);
  return sprite;
}

Sprite::UvRect Sprite::Uvs() const {
  if (!texture) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // The upper edge gives v0: y 0 to 25 of 100 becomes 0.75 to 1.
  return {rect.x / w, 1 - rect.yMax() / h, rect.xMax() / w, 1 - rect.y / h};
}

}  // namespace eng
