// Any bytes as a catalogue file must come back as a catalogue or as a reason it cannot be
// used: never a crash, a hang or undefined behaviour. Every entry keeps its place; a usable
// board entry names a file inside the content folder, and an unusable one says why.
//
//   fuzz_catalogue -dict=fuzz/catalogue/catalogue.dict corpus/ fuzz/catalogue/corpus/

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "game/flow/catalogue/CatalogueFile.h"

namespace {

using VelkGames::Tavron::Levels::CatalogueEntry;
using VelkGames::Tavron::Levels::CatalogueFile;

void Require(bool condition) {
  if (!condition) std::abort();
}

// A folder that need not exist: names are resolved against it as text.
const std::filesystem::path& ContentFolder() {
  static const std::filesystem::path folder = std::filesystem::weakly_canonical("/nonexistent-tavron-content");
  return folder;
}

bool Inside(const std::filesystem::path& path) {
  const auto relative = path.lexically_relative(ContentFolder());
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const CatalogueFile catalogue = CatalogueFile::Parse(text, ContentFolder());
  if (!catalogue.usable()) {
    Require(catalogue.entries.empty());
    return 0;
  }
  Require(catalogue.entries.size() <= CatalogueFile::MAX_ENTRIES);
  for (const CatalogueEntry& entry : catalogue.entries) {
    if (!entry.usable()) continue;
    if (entry.bonus) {
      Require(entry.file.empty());
    } else {
      Require(!entry.file.empty());
      Require(Inside(entry.path));
    }
  }
  return 0;
}
