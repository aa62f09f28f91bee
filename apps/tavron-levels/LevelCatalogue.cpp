/*
 * Reads a catalogue file into the list of boards for the tools to work on, with a message for each
 * fault it finds. Read leans on the game's CatalogueFile for parsing and adds checks of its own:
 * entries listed twice, and a list too short for play to come back to LOOP_LEVEL_INDEX. Faults do
 * not stop the walk once the file itself is usable, so a caller can get levels and errors together
 * and must look at ok() as well. SolutionPath only builds a path and never touches the disk.
 */
#include "apps/tavron-levels/LevelCatalogue.h"

#include <set>

#include "game/bot/TapSequence.h"
#include "game/flow/catalogue/CatalogueFile.h"

namespace tavron::levels {

CatalogueRead LevelCatalogue::Read(const std::filesystem::path& catalogueFile) {
  // The game's own reader: what the game accepts, the tools accept, and no more.
  const auto file = VelkGames::Tavron::Levels::CatalogueFile::ReadFile(catalogueFile);
  CatalogueRead read;
  const std::string name = catalogueFile.string();
  // With no usable file there are no entries to walk, so its one problem is the whole result and
  // the length check below is not reached.
  if (!file.usable()) {
    read.errors.push_back(name + ": " + file.problem);
    return read;
  }
  std::set<std::filesystem::path> seen;
  for (std::size_t i = 0; i < file.entries.size(); ++i) {
    const auto& entry = file.entries[i];
    // The index counts from 0 over all entries, bonus and faulty ones included, so it matches the
    // position in the file and not the one in read.levels.
    const std::string where = name + ": levels[" + std::to_string(i) + "]";
    if (!entry.usable()) {
      read.errors.push_back(where + ": " + entry.problem);
      continue;
    }
    if (entry.bonus) continue;  // no board to check
    // A repeat is reported but still added below, so read.levels can hold the same path twice.
    if (!seen.insert(entry.path).second) read.errors.push_back(where + ": \"" + entry.file + "\" is listed twice");
    read.levels.push_back({entry.path});
  }
  // Indices start at 0, so index 10 exists only from 11 entries on: 10 entries are reported, 11
  // pass. Bonus and faulty entries count here, as they hold an index too.
  if (file.entries.size() <= static_cast<size_t>(LOOP_LEVEL_INDEX))
    read.errors.push_back(name + ": lists " + std::to_string(file.entries.size()) +
                          " levels; play comes back to index " + std::to_string(LOOP_LEVEL_INDEX) +
                          " after the last, so it needs more than " + std::to_string(LOOP_LEVEL_INDEX));
  return read;
}

// Only the folder of levelFile is used; the text file takes its name from the id, which may differ
// from the level file's name.
std::filesystem::path LevelCatalogue::SolutionPath(const std::filesystem::path& levelFile, const std::string& id) {
  return levelFile.parent_path() / VelkGames::Tavron::Bot::SOLUTIONS_FOLDER / (id + ".txt");
}

}  // namespace tavron::levels
