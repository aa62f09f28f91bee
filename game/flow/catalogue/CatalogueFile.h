#pragma once
// The catalogue file's own form, as both the game and the level tools read it:
// "catalogue.json" in the content folder lists the levels in order of play. An entry is a
// board file's name, or an object:
//
//   { "levels": [
//       "level-000.json",
//       { "file": "level-001.json", "id": "first", "controller": "VelkGames.Systems.Levels.CustomLevelController" },
//       { "file": "level-002.json", "difficulty": 4.5 },
//       { "bonus": "bonus-1" } ] }
//
// Board files are named relative to the content folder and must lie inside it: a name that
// leads out of it ("../x.json", "/etc/x", a link to a file elsewhere) makes the entry
// unusable. Every entry keeps its place in the list whether it can be used or not.
//
// "difficulty" is the level tools' figure for the board (BoardDifficulty in the rule model);
// a figure that is not a number from 0 to 100 is left out with a warning, and the level
// stays playable.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace VelkGames::Tavron::Levels {

struct CatalogueEntry {
  std::string file;                // as the catalogue writes it; empty for a bonus level
  std::filesystem::path path;      // the board file inside the content folder, when usable
  std::string id;
  std::string controller;
  bool bonus = false;
  std::optional<double> difficulty;  // the level tools' figure, when the catalogue gives one
  std::string problem;             // why the entry cannot be used; empty when it can
  std::string warning;             // what was left out of a usable entry; empty when nothing

  bool usable() const { return problem.empty(); }
  // " (level-001.json)", " (bonus-1)" or nothing: how messages name the entry.
  std::string Label() const;
};

struct CatalogueFile {
  static constexpr const char* FILE_NAME = "catalogue.json";
  static constexpr std::uintmax_t MAX_BYTES = 1 << 20;
  // Far more levels than a game ships; a list past this is refused while it is read.
  static constexpr std::size_t MAX_ENTRIES = 10000;
  static constexpr double MAX_DIFFICULTY = 100;

  std::filesystem::path path;         // the catalogue file
  std::string problem;                // why the file as a whole cannot be used; empty when it can
  std::vector<CatalogueEntry> entries;

  bool usable() const { return problem.empty(); }

  // Reads `contentFolder`/catalogue.json. Never throws; never blocks on a file that is not
  // a plain file (a pipe, a device).
  static CatalogueFile Read(const std::filesystem::path& contentFolder);
  // The same for a catalogue file of any name; its folder is the content folder.
  static CatalogueFile ReadFile(const std::filesystem::path& catalogueFile);
  // Reads catalogue text as if it lay in `contentFolder`.
  static CatalogueFile Parse(std::string_view text, const std::filesystem::path& contentFolder,
                             const std::string& fileName = FILE_NAME);
};

}  // namespace VelkGames::Tavron::Levels
