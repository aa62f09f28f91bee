#pragma once
// A picture kept by the save store as a file of its own (its direct-writable path): written
// as JPEG at the engine's default quality, read back into a texture of the picture's size
// and shown as a sprite over the whole of it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/texture/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "game/save/IDirectWritable.h"

namespace VelkGames::Systems::Save {

class Texture2DSaveable final : public IDirectWritable {
 public:
  Texture2DSaveable() = default;
  explicit Texture2DSaveable(std::shared_ptr<eng::Texture2D> texture) : texture(std::move(texture)) {}

  const std::shared_ptr<eng::Texture2D>& GetTexture2D() const { return texture; }
  // A new sprite over the whole texture, pivoted at its middle; null without a texture.
  eng::SpriteRef GetSprite() const;

  // The JPEG bytes; none without a texture.
  std::vector<std::uint8_t> GetByteArray() override;
  // A new 1x1 texture that takes the picture in `bytes` and its size. Bytes that are no
  // picture leave that 1x1 texture and are reported as a reading error.
  void SetWritable(const std::vector<std::uint8_t>& bytes) override;

  std::shared_ptr<eng::Texture2D> texture;
};

}  // namespace VelkGames::Systems::Save
