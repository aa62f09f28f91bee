/*
 * Reads a file into memory under a limit set by its type, then decodes the bytes into a texture,
 * sound, text, atlas or material. DecodeEntry runs both steps, DecodeBytes the second alone. Atlas
 * and material files are JSON that can name a picture, which ReadPicture finds inside the content
 * folder and reads through the same ReadWhole. Problems come back as text in the result, with
 * DecodeEntry putting the file's name in front. Nothing is kept between calls.
 */
#include "engine/content/ContentDecoders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/WaveCodec.h"
#include "engine/texture/ImageCodec.h"

namespace eng::content {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::size_t READ_CHUNK = 256 * 1024;

struct FileBytes {
  bool ok = false;
  std::vector<std::uint8_t> bytes;
  std::string error;
};

// Reads a regular file whole, in chunks, reporting how far it got. Opening without blocking
// keeps a pipe or a device planted under the name from hanging the worker.
FileBytes ReadWhole(const fs::path& path, const std::string& shown, std::uintmax_t maxBytes,
                    std::atomic<float>* progress) {
  FileBytes out;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    out.error = errno == ENOENT ? "its file '" + shown + "' is missing"
                                : "its file '" + shown + "' can not be opened: " + std::strerror(errno);
    return out;
  }
  struct stat info {};
  // The check asks the open descriptor, not the path, so it is about the very file that is read
  // below even if the name is moved to another file meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    out.error = "'" + shown + "' is not a plain file";
    return out;
  }
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (size > maxBytes) {
    ::close(fd);
    out.error = "its file '" + shown + "' is " + std::to_string(size) + " bytes, more than the " +
                std::to_string(maxBytes) + " allowed";
    return out;
  }
  out.bytes.reserve(static_cast<std::size_t>(size));
  std::vector<std::uint8_t> chunk(READ_CHUNK);
  for (;;) {
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) {
      out.error = "its file '" + shown + "' can not be read: " + std::strerror(errno);
      ::close(fd);
      return out;
    }
    if (got == 0) break;
    out.bytes.insert(out.bytes.end(), chunk.begin(), chunk.begin() + got);
    // The size was taken before reading and the file may have grown since, so the limit is tested
    // again after each chunk. The buffer thus passes maxBytes by one chunk at most.
    if (out.bytes.size() > maxBytes) {
      out.error = "its file '" + shown + "' grew past " + std::to_string(maxBytes) + " bytes while it was read";
      ::close(fd);
      return out;
    }
    // Reading counts for nine tenths: after the first 256 KiB of a 1 MiB file this stores 0.9 *
    // 0.25 = 0.225. A size of zero is left out because it would divide by zero.
    if (progress && size > 0)
      progress->store(0.9f * static_cast<float>(out.bytes.size()) / static_cast<float>(size), std::memory_order_relaxed);
  }
  ::close(fd);
  out.ok = true;
  return out;
}

std::uintmax_t LimitFor(ContentType type) {
  switch (type) {
    case ContentType::Texture:
    case ContentType::Audio: return MAX_MEDIA_BYTES;
    case ContentType::Text: return MAX_TEXT_BYTES;
    default: return MAX_DESCRIPTION_BYTES;
  }
}

// The pointer loses its type on the way into DecodedAsset, so typeid(T) is stored beside it to
// tell what it may be cast back to.
template <class T>
DecodedAsset Made(std::shared_ptr<const T> asset) {
  DecodedAsset out;
  out.asset = std::move(asset);
  out.type = typeid(T);
  return out;
}

DecodedAsset Failed(std::string error) {
  DecodedAsset out;
  out.error = std::move(error);
  return out;
}

// "sounds/ScrewUp" gives "ScrewUp", and a name without a slash comes back whole.
std::string LastPart(const std::string& name) {
  const auto slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A picture named by a description file (an atlas's or a material's), itself inside the content folder.
std::shared_ptr<Texture2D> ReadPicture(const std::string& file, const fs::path& root, std::string& error) {
  std::string why;
  const fs::path path = ResolveInsideContent(root, file, why);
  if (path.empty()) {
    error = "its picture " + why;
    return nullptr;
  }
  // No progress is passed on: the counter belongs to the description file, and a second file would
  // send it back toward zero.
  FileBytes read = ReadWhole(path, file, MAX_MEDIA_BYTES, nullptr);
  if (!read.ok) {
    error = "the picture it names: " + read.error;
    return nullptr;
  }
  image::Decoded decoded = image::Decode(read.bytes);
  if (!decoded.ok) {
    error = "its picture '" + file + "' can not be read: " + decoded.error;
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(decoded.width, decoded.height, decoded.format, std::move(decoded.pixels));
  texture->setName(LastPart(file));
  return texture;
}

// Accepts only an array of exactly `count` finite numbers, so the range checks in DecodeAtlas
// never meet a NaN, which would slip through their comparisons. `out` is cleared first, which lets
// one vector serve every sprite.
bool ReadNumbers(const json& value, std::size_t count, std::vector<float>& out) {
  if (!value.is_array() || value.size() != count) return false;
  out.clear();
  for (const json& n : value) {
    if (!n.is_number()) return false;
    out.push_back(n.get<float>());
    if (!std::isfinite(out.back())) return false;
  }
  return true;
}

// One bad sprite fails the whole atlas. A missing or oversized list is refused before the picture
// is read and decoded; the rectangles have to wait, as they are checked against the picture's
// size.
DecodedAsset DecodeAtlas(const std::string& name, const json& tree, const fs::path& root) {
  const auto textureFile = tree.find("texture");
  const auto sprites = tree.find("sprites");
  if (textureFile == tree.end() || !textureFile->is_string())
    return Failed("the atlas names no \"texture\"");
  if (sprites == tree.end() || !sprites->is_array()) return Failed("the atlas has no \"sprites\" list");
  if (sprites->size() > MAX_ATLAS_SPRITES)
    return Failed("the atlas has more than " + std::to_string(MAX_ATLAS_SPRITES) + " sprites");
  std::string error;
  std::shared_ptr<Texture2D> texture = ReadPicture(textureFile->get<std::string>(), root, error);
  if (!texture) return Failed(error);
  TextureRef shared = texture;
  std::vector<SpriteRef> list;
  std::set<std::string> names;
  std::vector<float> rect, pivot;
  for (std::size_t i = 0; i < sprites->size(); ++i) {
    const json& entry = (*sprites)[i];
    const std::string where = "sprite " + std::to_string(i);
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get_ref<const std::string&>().empty())
      return Failed(where + " has no name");
    const std::string spriteName = entry["name"].get<std::string>();
    if (!names.insert(spriteName).second) return Failed("the sprite '" + spriteName + "' is given twice");
    if (!entry.contains("rect") || !ReadNumbers(entry["rect"], 4, rect))
      return Failed("the sprite '" + spriteName + "' has no \"rect\" of four numbers");
    // A rectangle may touch the picture's edge but not cross it: in a picture 64 wide, x 32 with
    // width 32 ends at 64 and passes, while width 33 ends at 65 and fails.
    if (rect[2] <= 0 || rect[3] <= 0 || rect[0] < 0 || rect[1] < 0 || rect[0] + rect[2] > float(texture->width()) ||
        rect[1] + rect[3] > float(texture->height()))
      return Failed("the sprite '" + spriteName + "' does not lie inside its " + std::to_string(texture->width()) +
                    "x" + std::to_string(texture->height()) + " picture");
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = shared;
    sprite->rect = Rect(rect[0], rect[1], rect[2], rect[3]);
    // Without a "pivot" the sprite gets its middle, rounded down: a 33 by 20 rectangle gives (16,
    // 10). A pivot from the file may lie outside the rectangle, as only its form is checked.
    sprite->pivot = Vector2(std::floor(rect[2] / 2), std::floor(rect[3] / 2));
    if (entry.contains("pivot")) {
      if (!ReadNumbers(entry["pivot"], 2, pivot)) return Failed("the sprite '" + spriteName + "' has a bad \"pivot\"");
      sprite->pivot = Vector2(pivot[0], pivot[1]);
    }
    sprite->name = spriteName;
    list.push_back(std::move(sprite));
  }
  return Made<SpriteAtlas>(std::make_shared<const SpriteAtlas>(name, shared, std::move(list)));
}

// Both "color" and "texture" may be absent, and the material then keeps the defaults of a fresh
// Material; one that is present but wrong fails the whole load.
DecodedAsset DecodeMaterial(const std::string& name, const json& tree, const fs::path& root) {
  auto material = std::make_shared<Material>();
  material->name = name;
  if (const auto colour = tree.find("color"); colour != tree.end()) {
    std::vector<float> channels;
    if (colour->is_string()) {
      if (!Color::FromHex(colour->get_ref<const std::string&>().c_str(), material->color))
        return Failed("its \"color\" is not #RRGGBB or #RRGGBBAA");
    } else if (ReadNumbers(*colour, 4, channels)) {
      material->color = Color(channels[0], channels[1], channels[2], channels[3]);
    } else {
      return Failed("its \"color\" is neither a hex text nor four numbers");
    }
  }
  if (const auto textureFile = tree.find("texture"); textureFile != tree.end()) {
    if (!textureFile->is_string()) return Failed("its \"texture\" is not a file name");
    std::string error;
    material->mainTexture = ReadPicture(textureFile->get<std::string>(), root, error);
    if (!material->mainTexture) return Failed(error);
  }
  return Made<Material>(std::move(material));
}

}  // namespace

DecodedAsset DecodeBytes(ContentType type, const std::string& name, std::span<const std::uint8_t> bytes,
                         const fs::path& root) {
  switch (type) {
    case ContentType::Texture: {
      image::Decoded decoded = image::Decode(bytes);
      if (!decoded.ok) return Failed(decoded.error);
      auto texture =
          std::make_shared<Texture2D>(decoded.width, decoded.height, decoded.format, std::move(decoded.pixels));
      texture->setName(name);
      return Made<Texture2D>(std::move(texture));
    }
    case ContentType::Audio: {
      wave::Decoded decoded = wave::Decode(bytes);
      if (!decoded.ok) return Failed(decoded.error);
      return Made<AudioClip>(std::make_shared<const AudioClip>(name, decoded.frequency, std::move(decoded.samples)));
    }
    // The bytes are taken as they are, without a check of the encoding. An empty file is a
    // success, since ok() tests the pointer and not the length.
    case ContentType::Text:
      return Made<TextAsset>(std::make_shared<const TextAsset>(
          TextAsset{name, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size())}));
    case ContentType::Atlas:
    case ContentType::Material: {
      // The last two arguments turn exceptions off and allow comments in the JSON, so broken text
      // gives a discarded value for the next line to test instead of a throw.
      const json tree = json::parse(bytes.begin(), bytes.end(), nullptr, false, true);
      if (tree.is_discarded() || !tree.is_object()) return Failed("it is not a JSON object");
      return type == ContentType::Atlas ? DecodeAtlas(name, tree, root) : DecodeMaterial(name, tree, root);
    }
    case ContentType::Scene: return Failed("a scene is loaded through the scene manager, not from a file");
    case ContentType::Template: return Failed("a template is registered by the game, not read from a file");
  }
  return Failed("its type is unknown");
}

// The asset is named after the last part of its key, not after its file. An unusable entry is
// turned away before its path is used.
DecodedAsset DecodeEntry(const ResourceLocation& location, const fs::path& root, std::atomic<float>* progress) {
  if (!location.usable()) return Failed(location.problem);
  FileBytes read = ReadWhole(location.path, location.file, LimitFor(location.type), progress);
  if (!read.ok) return Failed(read.error);
  DecodedAsset decoded = DecodeBytes(location.type, LastPart(location.key), read.bytes, root);
  // The test below leans on the wording in ReadPicture, whose messages start with "its picture" or
  // "the picture". Without one of these starts, a fault in the picture would be reported as damage
  // to the file that names it.
  if (!decoded.ok()) {
    // A picture that an atlas or a material names speaks for itself.
    const bool aboutPicture = decoded.error.rfind("its picture", 0) == 0 || decoded.error.rfind("the picture", 0) == 0;
    decoded.error = "its file '" + location.file + (aboutPicture ? "': " : "' is damaged: ") + decoded.error;
  }
  return decoded;
}

}  // namespace eng::content
