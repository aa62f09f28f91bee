/*
 * Reads the JSON list of content entries and answers which of them a key or label names. Read
 * hands the file's text to Parse, which turns each item into a ResourceLocation through ReadEntry
 * and then calls Index. Find, Named and Locate rely on the maps Index builds; these hold positions
 * in entries_, so Index must run again after entries_ changes. Trouble with the whole list goes
 * into the problem argument and leaves no entries, while trouble with one entry goes into
 * problems_ and reading goes on.
 */
#include "engine/content/ContentCatalogue.h"

#include <algorithm>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Compares whole path components, not characters: with the base /data/content, the path
// /data/content2/a is refused at content2 although its text begins the same. Both paths must be
// resolved already, since ".." would be compared as an ordinary name.
bool IsInside(const fs::path& base, const fs::path& candidate) {
  auto b = base.begin(), c = candidate.begin();
  for (; b != base.end(); ++b, ++c) {
    if (b->empty()) continue;  // a trailing separator
    if (c == candidate.end() || *b != *c) return false;
  }
  while (c != candidate.end() && c->empty()) ++c;  // "name/." resolves to "name/"
  return c != candidate.end();  // the folder itself is not a file inside it
}

// A missing list is fine and gives no labels. A bad one fills problem and drops the labels read so
// far, so the result is never a partial list.
std::vector<std::string> ReadLabels(const json& entry, std::string& problem) {
  std::vector<std::string> labels;
  const auto found = entry.find("labels");
  if (found == entry.end()) return labels;
  if (!found->is_array()) {
    problem = "\"labels\" is not a list of names";
    return {};
  }
  if (found->size() > ContentCatalogue::MAX_LABELS) {
    problem = "it has more than " + std::to_string(ContentCatalogue::MAX_LABELS) + " labels";
    return {};
  }
  for (const json& label : *found) {
    if (!label.is_string() || label.get_ref<const std::string&>().empty()) {
      problem = "a label is not a name";
      return {};
    }
    labels.push_back(label.get<std::string>());
  }
  return labels;
}

// One entry of the list; `key` is left empty when the entry has none that can be used.
ResourceLocation ReadEntry(const json& entry, const fs::path& root) {
  ResourceLocation location;
  if (!entry.is_object()) {
    location.problem = "an entry is not an object";
    return location;
  }
  if (const auto key = entry.find("key"); key != entry.end() && key->is_string()) location.key = key->get<std::string>();
  if (location.key.empty()) {
    location.problem = "an entry has no \"key\"";
    return location;
  }
  if (location.key.size() > ContentCatalogue::MAX_KEY_LENGTH) {
    location.problem = "a key is longer than " + std::to_string(ContentCatalogue::MAX_KEY_LENGTH) + " characters";
    // The empty key makes Parse leave the entry out. The failures further down keep the key, so
    // those entries are still listed with their problem.
    location.key.clear();
    return location;
  }
  location.labels = ReadLabels(entry, location.problem);
  if (!location.problem.empty()) return location;
  const auto type = entry.find("type");
  const std::optional<ContentType> kind =
      type != entry.end() && type->is_string() ? ContentTypeFromName(type->get_ref<const std::string&>()) : std::nullopt;
  if (!kind) {
    location.problem = "its \"type\" is not one of texture, audio, text, scene, atlas, material, template";
    return location;
  }
  location.type = *kind;
  const char* field = *kind == ContentType::Scene ? "scene" : *kind == ContentType::Template ? "template" : "file";
  const auto file = entry.find(field);
  if (file == entry.end() || !file->is_string() || file->get_ref<const std::string&>().empty()) {
    location.problem = std::string("it names no \"") + field + "\"";
    return location;
  }
  location.file = file->get<std::string>();
  // Scenes and templates are kept by name only and get no path. For the other types a refused name
  // leaves the path empty and the reason in problem.
  if (*kind != ContentType::Scene && *kind != ContentType::Template)
    location.path = ResolveInsideContent(root, location.file, location.problem);
  return location;
}

}  // namespace

fs::path ResolveInsideContent(const fs::path& folder, const std::string& name, std::string& why) {
  const fs::path given(name);
  if (given.is_absolute()) {
    why = "'" + name + "' is an absolute path; files are named relative to the content folder";
    return {};
  }
  std::error_code error;
  const fs::path base = fs::weakly_canonical(fs::absolute(folder, error), error);
  if (error) {
    why = "the content folder " + folder.string() + " can not be resolved: " + error.message();
    return {};
  }
  // Resolving removes each ".." and follows links that exist, so the test below sees where the
  // name leads: "a/../../x", with a plain folder a, comes out beside the content folder. The file
  // itself need not exist.
  const fs::path resolved = fs::weakly_canonical(base / given, error);
  if (error) {
    why = "'" + name + "' can not be resolved: " + error.message();
    return {};
  }
  if (!IsInside(base, resolved)) {
    why = "'" + name + "' leads outside the content folder";
    return {};
  }
  return resolved;
}

ContentCatalogue ContentCatalogue::Read(const fs::path& root, std::string& problem) {
  const fs::path file = root / FILE_NAME;
  std::error_code error;
  if (!fs::exists(file, error)) {
    problem = "there is no content catalogue " + file.string();
    ContentCatalogue empty;
    empty.root_ = root;
    return empty;
  }
  files::ReadResult read = files::ReadFile(file, MAX_BYTES);
  if (!read) {
    problem = "the content catalogue can not be read: " + read.error;
    ContentCatalogue empty;
    empty.root_ = root;
    return empty;
  }
  return Parse(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()), root, problem);
}

ContentCatalogue ContentCatalogue::Parse(std::string_view text, const fs::path& root, std::string& problem) {
  ContentCatalogue catalogue;
  catalogue.root_ = root;
  if (text.size() > MAX_BYTES) {
    problem = "the content catalogue is larger than " + std::to_string(MAX_BYTES) + " bytes";
    return catalogue;
  }
  // The last two arguments turn exceptions off and allow comments in the text, so bad JSON comes
  // back as a discarded value.
  const json tree = json::parse(text, nullptr, false, true);
  if (tree.is_discarded()) {
    problem = "the content catalogue is not JSON";
    return catalogue;
  }
  const auto assets = tree.is_object() ? tree.find("assets") : tree.end();
  if (!tree.is_object() || assets == tree.end() || !assets->is_array()) {
    problem = "the content catalogue has no \"assets\" list";
    return catalogue;
  }
  if (assets->size() > MAX_ENTRIES) {
    problem = "the content catalogue lists more than " + std::to_string(MAX_ENTRIES) + " assets";
    return catalogue;
  }
  std::set<std::string> seen;
  std::size_t place = 0;
  for (const json& entry : *assets) {
    ResourceLocation location = ReadEntry(entry, root);
    // Counted from 0 before the checks below, so a skipped entry uses up a number too and the
    // message matches the place in the list.
    const std::string where = "content entry " + std::to_string(place++);
    if (location.key.empty()) {
      catalogue.problems_.push_back(where + ": " + location.problem);
      continue;
    }
    if (!seen.insert(location.key).second) {
      catalogue.problems_.push_back(where + ": the key '" + location.key + "' is given twice; the first one holds");
      continue;
    }
    // An entry that can not be used is reported but still kept, so it holds its key against later
    // duplicates and Find can return it.
    if (!location.usable()) catalogue.problems_.push_back(where + " ('" + location.key + "'): " + location.problem);
    catalogue.entries_.push_back(std::move(location));
  }
  catalogue.Index();
  return catalogue;
}

void ContentCatalogue::Index() {
  byKey_.clear();
  byLabel_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    byKey_.emplace(entries_[i].key, i);
    for (const std::string& label : entries_[i].labels) {
      std::vector<std::size_t>& list = byLabel_[label];
      // Entries are visited in order, so a label repeated within one entry is found as the last
      // position stored: "ui" given twice on entry 3 stores 3 once.
      if (list.empty() || list.back() != i) list.push_back(i);
    }
  }
}

// The pointer leads into entries_, so it holds only while that list stays unchanged.
const ResourceLocation* ContentCatalogue::Find(const std::string& key) const {
  const auto found = byKey_.find(key);
  return found == byKey_.end() ? nullptr : &entries_[found->second];
}

std::vector<const ResourceLocation*> ContentCatalogue::Named(const std::string& keyOrLabel) const {
  // A key wins over a label of the same name, whose entries are then not looked up.
  if (const ResourceLocation* entry = Find(keyOrLabel)) return {entry};
  std::vector<const ResourceLocation*> out;
  if (const auto found = byLabel_.find(keyOrLabel); found != byLabel_.end())
    for (std::size_t i : found->second) out.push_back(&entries_[i]);
  return out;
}

std::vector<const ResourceLocation*> ContentCatalogue::Locate(const std::vector<std::string>& keys, MergeMode mode,
                                                             std::optional<ContentType> type) const {
  auto ofType = [&](std::vector<const ResourceLocation*> list) {
    // The filter runs after the lookup, so a key whose entry has another type gives nothing, even
    // if a label of that name has fitting entries.
    if (type) std::erase_if(list, [&](const ResourceLocation* l) { return l->type != *type; });
    return list;
  };
  std::vector<const ResourceLocation*> out;
  switch (mode) {
    case MergeMode::None:
    case MergeMode::UseFirst:
      for (const std::string& key : keys)
        if (auto found = ofType(Named(key)); !found.empty()) return found;
      return out;
    case MergeMode::Union:
      for (const std::string& key : keys)
        for (const ResourceLocation* l : ofType(Named(key)))
          if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
      return out;
    case MergeMode::Intersection:
      // Keeps the order of the first key's matches, and one key without a match empties the
      // result. If "ui" names a, b, c and "menu" names c, a, the result is a, c.
      for (std::size_t k = 0; k < keys.size(); ++k) {
        const auto found = ofType(Named(keys[k]));
        if (k == 0) {
          out = found;
          continue;
        }
        std::erase_if(out, [&](const ResourceLocation* l) { return std::find(found.begin(), found.end(), l) == found.end(); });
      }
      return out;
  }
  return out;
}

}  // namespace eng
