#pragma once
// The content catalogue: "content.json" at the root of the content folder names every asset
// the game loads by key.
//
//   { "assets": [
//       { "key": "icons", "type": "atlas", "file": "sprites/icons.atlas.json", "labels": ["interface"] },
//       { "key": "sounds/ScrewUp", "type": "audio", "file": "sounds/ScrewUp.wav", "labels": ["sounds"] },
//       { "key": "levels/level_001", "type": "text", "file": "levels/level_001.json" },
//       { "key": "scenes/Bonus", "type": "scene", "scene": "Bonus" } ] }
//
// A type is one of texture, audio, text, scene, atlas, material, template. Files are named relative to
// the content folder and must lie inside it: a name that leads out of it ("../x", "/etc/x",
// a link to a file elsewhere) makes the entry unusable, and loading its key fails with the
// reason. A scene entry names a scene of the build instead of a file ("scene"), a template
// entry an object template registered with the TemplateLibrary ("template"). Labels group entries:
// loading a label loads every entry that carries it.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentTypes.h"

namespace eng {

// Where one asset is: what a key resolves to.
struct ResourceLocation {
  std::string key;
  ContentType type = ContentType::Texture;
  std::string file;                // as the catalogue writes it (a scene's or template's name for those)
  std::filesystem::path path;      // the file inside the content folder, when usable
  std::vector<std::string> labels;
  std::string problem;             // why the entry cannot be loaded; empty when it can

  bool usable() const { return problem.empty(); }
  bool operator==(const ResourceLocation& other) const { return key == other.key; }
};

class ContentCatalogue {
 public:
  static constexpr const char* FILE_NAME = "content.json";
  static constexpr std::uintmax_t MAX_BYTES = 1 << 20;
  static constexpr std::size_t MAX_ENTRIES = 10000;
  static constexpr std::size_t MAX_LABELS = 32;
  static constexpr std::size_t MAX_KEY_LENGTH = 256;

  // An empty catalogue: every key is unknown.
  ContentCatalogue() = default;

  // Reads `root`/content.json. Never throws; `problem` says why the file as a whole cannot be
  // used (the catalogue is then empty).
  static ContentCatalogue Read(const std::filesystem::path& root, std::string& problem);
  // Reads catalogue text as if it lay in `root`.
  static ContentCatalogue Parse(std::string_view text, const std::filesystem::path& root, std::string& problem);

  const std::filesystem::path& root() const { return root_; }
  // The entry of that key, or null.
  const ResourceLocation* Find(const std::string& key) const;
  // The entries a key or label names: the entry of that key, else every entry with that label.
  std::vector<const ResourceLocation*> Named(const std::string& keyOrLabel) const;
  // The entries several keys or labels name, merged as `mode` says, optionally of one type only.
  std::vector<const ResourceLocation*> Locate(const std::vector<std::string>& keys, MergeMode mode,
                                             std::optional<ContentType> type = std::nullopt) const;
  const std::vector<ResourceLocation>& entries() const { return entries_; }
  // Entries that were left out (no key, a key given twice), one line each.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  void Index();

  std::filesystem::path root_;
  std::vector<ResourceLocation> entries_;
  std::unordered_map<std::string, std::size_t> byKey_;
  std::unordered_map<std::string, std::vector<std::size_t>> byLabel_;
  std::vector<std::string> problems_;
};

// Where `name` leads inside `folder`, or an empty path with `why` set when it leads outside
// it (absolute, "..", or a link to elsewhere). Links are followed to where they end.
std::filesystem::path ResolveInsideContent(const std::filesystem::path& folder, const std::string& name,
                                           std::string& why);

}  // namespace eng
