#pragma once
// The kinds of content a catalogue names, and the small assets that are not pictures or
// sounds: text (level boards are text), sprite atlases and materials.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/Math.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture2D.h"

namespace eng {

enum class ContentType { Texture, Audio, Text, Scene, Atlas, Material, Template };

// "texture", "audio", "text", "scene", "atlas", "material", "template".
const char* ContentTypeName(ContentType type);
std::optional<ContentType> ContentTypeFromName(std::string_view name);

// How the answers for several keys combine: None and UseFirst take the first key that has
// any, Union takes every one once, Intersection only those every key has.
enum class MergeMode { None, UseFirst, Union, Intersection };

enum class OperationStatus { None, Succeeded, Failed };

struct TextAsset {
  std::string name;
  std::string text;
};

// Named sprites cut from one texture.
class SpriteAtlas {
 public:
  SpriteAtlas(std::string name, TextureRef texture, std::vector<SpriteRef> sprites);
  const std::string& name() const { return name_; }
  const TextureRef& texture() const { return texture_; }
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  // Null when the atlas has no sprite of that name.
  SpriteRef GetSprite(const std::string& name) const;
  const std::vector<SpriteRef>& sprites() const { return sprites_; }

 private:
  std::string name_;
  TextureRef texture_;
  std::vector<SpriteRef> sprites_;
};

// A surface's colour and, when it has one, its texture.
struct Material {
  std::string name;
  Color color = Color::White();
  TextureRef mainTexture;
};

}  // namespace eng
