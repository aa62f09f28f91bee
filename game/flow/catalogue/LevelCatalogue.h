#pragma once
// The level catalogue as a file: "catalogue.json" in the content folder lists the level
// board files in order of play (paths relative to that folder). An entry is a file name,
// or an object:
//
//   { "levels": [
//       "level-000.json",
//       { "file": "level-001.json", "id": "first", "controller": "VelkGames.Systems.Levels.CustomLevelController" },
//       { "bonus": "bonus-1" } ] }
//
// Every board is read and checked by the level-file parser and built into a board template.
// An entry that does not load is logged with its place, its file and what is wrong, and
// left out; the catalogue goes on with the entries that load.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/levels/AllLevels.h"

namespace VelkGames::Tavron::Levels {

class LevelCatalogue {
 public:
  static constexpr const char* CATALOGUE_FILE = "catalogue.json";

  struct Result {
    // None when the catalogue file itself could not be read.
    std::shared_ptr<Systems::Levels::Data::AllLevels> levels;
    // One line per entry left out (or for the file itself), as logged.
    std::vector<std::string> problems;
  };

  // Reads `folder`/catalogue.json and the boards it lists; logs every problem.
  static Result Load(const std::filesystem::path& folder);
};

}  // namespace VelkGames::Tavron::Levels
