/*
 * Finds the folder that content is read from and returns its root and levels paths. A folder
 * chosen by the user goes to ResolveChosen and is accepted or refused with no fallback; without
 * one, eng::ContentLocation searches with IsContentFolder as its test. Both routes rest on
 * HoldsCatalogue, which looks for the catalogue file without reading it.
 */
#include "apps/tavron/ContentFolder.h"

#include <system_error>

#include "engine/platform/ContentLocation.h"
#include "game/flow/catalogue/LevelCatalogue.h"

namespace tavron {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCatalogue = VelkGames::Tavron::Levels::LevelCatalogue::CATALOGUE_FILE;

// The error_code overload makes a path that cannot be examined count as false instead of throwing.
bool HoldsCatalogue(const fs::path& folder) {
  std::error_code error;
  return fs::is_regular_file(folder / kCatalogue, error);
}

// ResolveChosen needs the full path for parent_path(): a bare "levels" has an empty parent, while
// "/game/levels" has "/game".
fs::path Absolute(const fs::path& path) {
  std::error_code error;
  fs::path absolute = fs::weakly_canonical(fs::absolute(path, error), error);
  return error ? path : absolute;
}

std::optional<ContentPaths> ResolveChosen(const fs::path& chosen, std::string& error) {
  std::error_code ignored;
  if (!fs::is_directory(chosen, ignored)) {
    error = "--content " + chosen.string() + " is not a folder";
    return std::nullopt;
  }
  const fs::path folder = Absolute(chosen);
  // Tested first, so a folder with a catalogue both in "levels" and directly inside it counts as a
  // content folder.
  if (ContentFolder::IsContentFolder(folder)) return ContentPaths{folder, folder / ContentFolder::LEVELS_FOLDER};
  if (HoldsCatalogue(folder)) return ContentPaths{folder.parent_path(), folder};
  error = "--content " + chosen.string() + " holds no levels: neither " +
          (fs::path(ContentFolder::LEVELS_FOLDER) / kCatalogue).string() + " nor " + kCatalogue + " is in it";
  return std::nullopt;
}

}  // namespace

bool ContentFolder::IsContentFolder(const fs::path& folder) { return HoldsCatalogue(folder / LEVELS_FOLDER); }

std::optional<ContentPaths> ContentFolder::Resolve(const std::optional<fs::path>& chosen, const fs::path& executableDir,
                                                   const fs::path& workingDir, std::string& error) {
  if (chosen) return ResolveChosen(*chosen, error);
  const eng::ContentLocation::Result found = eng::ContentLocation::Find(
      {.executableDir = executableDir, .workingDir = workingDir, .isContent = &ContentFolder::IsContentFolder});
  if (found.folder) return ContentPaths{*found.folder, *found.folder / LEVELS_FOLDER};
  error = "no content folder (one holding " + (fs::path(LEVELS_FOLDER) / kCatalogue).string() + ") was found; looked in:";
  for (const fs::path& place : found.tried) error += "\n  " + place.string();
  error += "\nsay where the content is with --content DIR";
  return std::nullopt;
}

}  // namespace tavron
