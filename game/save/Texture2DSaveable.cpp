/*
 * Converts a picture between a live texture and the bytes of its file, with a missing texture
 * giving no bytes.
 */
#include "game/save/Texture2DSaveable.h"

#include "engine/platform/Log.h"

namespace VelkGames::Systems::Save {

eng::SpriteRef Texture2DSaveable::GetSprite() const { return texture ? eng::Sprite::Whole(texture) : nullptr; }

std::vector<std::uint8_t> Texture2DSaveable::GetByteArray() {
  return texture ? texture->EncodeToJPG(eng::Texture2D::DEFAULT_JPEG_QUALITY) : std::vector<std::uint8_t>{};
}

void Texture2DSaveable::SetWritable(const std::vector<std::uint8_t>& bytes) {
  // Replacing the pointer, not decoding into the old texture, leaves other holders' picture
  // unchanged.
  texture = std::make_shared<eng::Texture2D>(1, 1);
  std::string error;
  if (!texture->LoadImage(bytes, error)) eng::Log::Warning("Reading error: a saved picture can not be read: {0}", error);
}

}  // namespace VelkGames::Systems::Save
