#pragma once
// The level catalogue of a content folder made into levels (the file's form is in
// CatalogueFile.h). Every board is read and checked by the level-file parser and built into
// a board template. An entry that does not load is logged with its place, its file and what
// is wrong, and keeps its place as an unreadable level, so the entries after it keep theirs.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/levels/AllLevels.h"

namespace eng {
class ContentLoader;
}

namespace VelkGames::Tavron::Levels {

class LevelCatalogue {
 public:
  static constexpr const char* CATALOGUE_FILE = "catalogue.json";

  struct Result {
    // None when the catalogue file itself could not be read.
    std::shared_ptr<Systems::Levels::Data::AllLevels> levels;
    // One line per entry that can not be played (or for the file itself), as logged.
    std::vector<std::string> problems;
  };

  // Reads `folder`/catalogue.json and the boards it lists; logs every problem. With a
  // `content` loader, the boards its catalogue lists (text entries of the same file) are
  // read by key through it, all at once off the main thread; the others are read here.
  static Result Load(const std::filesystem::path& folder, eng::ContentLoader* content = nullptr);
};

}  // namespace VelkGames::Tavron::Levels
