/*
 * Turns content types to and from their names through one shared table, and finds an atlas's
 * sprites by name.
 */
#include "engine/content/ContentTypes.h"

#include <array>
#include <utility>

namespace eng {

namespace {

// Both lookups read this table, so a type missing here becomes "?" and its name resolves to
// nothing.
constexpr std::array<std::pair<ContentType, const char*>, 7> TYPE_NAMES{{
    {ContentType::Texture, "texture"},
    {ContentType::Audio, "audio"},
    {ContentType::Text, "text"},
    {ContentType::Scene, "scene"},
    {ContentType::Atlas, "atlas"},
    {ContentType::Material, "material"},
    {ContentType::Template, "template"},
}};

}  // namespace

const char* ContentTypeName(ContentType type) {
  for (const auto& [value, name] : TYPE_NAMES)
    if (value == type) return name;
  return "?";
}

std::optional<ContentType> ContentTypeFromName(std::string_view name) {
  for (const auto& [value, typeName] : TYPE_NAMES)
    if (name == typeName) return value;
  return std::nullopt;
}

SpriteAtlas::SpriteAtlas(std::string name, TextureRef texture, std::vector<SpriteRef> sprites)
    : name_(std::move(name)), texture_(std::move(texture)), sprites_(std::move(sprites)) {}

// Scans in stored order, so the first of two equal names wins; a stored reference must be
// non-null, since it is dereferenced.
SpriteRef SpriteAtlas::GetSprite(const std::string& name) const {
  for (const SpriteRef& sprite : sprites_)
    if (sprite->name == name) return sprite;
  return nullptr;
}

}  // namespace eng
