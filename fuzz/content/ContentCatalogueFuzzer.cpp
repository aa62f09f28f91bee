// Any bytes as a content catalogue must come back as a catalogue or as a reason it cannot be
// used: never a crash, a hang or undefined behaviour. Keys are unique and findable, every
// usable file entry names a file inside the content folder, an unusable one says why, and
// merging by labels never answers an entry twice.
//
//   fuzz_content_catalogue -dict=fuzz/content/content.dict corpus/ fuzz/content/corpus/

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>

#include "engine/content/ContentCatalogue.h"

namespace {

void Require(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "ContentCatalogueFuzzer.cpp:%d: a property does not hold\n", line);
  std::abort();
}

// A folder that need not exist: names are resolved against it as text.
const std::filesystem::path& Root() {
  static const std::filesystem::path folder = std::filesystem::weakly_canonical("/nonexistent-tavron-content");
  return folder;
}

bool Inside(const std::filesystem::path& path) {
  const auto relative = path.lexically_relative(Root());
  return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const eng::ContentCatalogue catalogue = eng::ContentCatalogue::Parse(text, Root(), problem);
  if (!problem.empty()) {
    Require(catalogue.entries().empty());
    return 0;
  }
  Require(catalogue.entries().size() <= eng::ContentCatalogue::MAX_ENTRIES);
  std::set<std::string> keys, labels;
  for (const eng::ResourceLocation& entry : catalogue.entries()) {
    Require(!entry.key.empty() && entry.key.size() <= eng::ContentCatalogue::MAX_KEY_LENGTH);
    Require(keys.insert(entry.key).second);
    Require(catalogue.Find(entry.key) == &entry);
    Require(entry.labels.size() <= eng::ContentCatalogue::MAX_LABELS);
    for (const std::string& label : entry.labels) labels.insert(label);
    if (!entry.usable()) continue;
    Require(!entry.file.empty());
    const bool hasFile = entry.type != eng::ContentType::Scene && entry.type != eng::ContentType::Template;
    if (hasFile) Require(Inside(entry.path));
  }
  std::vector<std::string> all(labels.begin(), labels.end());
  for (eng::MergeMode mode : {eng::MergeMode::Union, eng::MergeMode::Intersection, eng::MergeMode::UseFirst}) {
    const auto found = catalogue.Locate(all, mode);
    const std::set<const eng::ResourceLocation*> once(found.begin(), found.end());
    Require(once.size() == found.size());
  }
  return 0;
}
