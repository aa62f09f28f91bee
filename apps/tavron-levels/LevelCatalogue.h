#pragma once
// The level catalogue file: the boards in their order of play,
//
//   { "levels": [ { "file": "level_000.json" }, { "file": "level_001.json" }, ... ] }
//
// with each file named relative to the catalogue's folder. Index 0 is reached only when
// asked for; a first run starts at index 1, and play comes back to index 10 after the last
// entry. Each level's stored solution lies in "solutions/<id>.txt" beside the catalogue.
#include <filesystem>
#include <string>
#include <vector>

namespace tavron::levels {

struct CatalogueEntry {
  std::filesystem::path file;  // resolved against the catalogue's folder
};

struct CatalogueRead {
  std::vector<CatalogueEntry> levels;
  std::vector<std::string> errors;  // each names the catalogue file and the entry at fault
  bool ok() const { return errors.empty(); }
};

class LevelCatalogue {
 public:
  static constexpr const char* FILE_NAME = "catalogue.json";
  // play comes back here after the last entry, so a catalogue needs more entries than this
  static constexpr int LOOP_LEVEL_INDEX = 10;

  static CatalogueRead Read(const std::filesystem::path& catalogueFile);
  static bool IsCatalogue(const std::filesystem::path& file) { return file.filename() == FILE_NAME; }
  // Where the solution of level `id` is stored, for a level file in the catalogue's folder.
  static std::filesystem::path SolutionPath(const std::filesystem::path& levelFile, const std::string& id);
};

}  // namespace tavron::levels
