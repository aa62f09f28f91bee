/*
 * Lists the candidate folders first, then tests them in order and stops at the first directory the
 * caller's check accepts. Paths are normalised before listing, so a folder reached from both the
 * program and the working directory is tested once, at its earlier rank. If none passes, the
 * result has no folder and `tried` holds every candidate.
 */
#include "engine/platform/ContentLocation.h"

#include <system_error>

#ifndef ENG_INSTALLED_CONTENT
#error "ENG_INSTALLED_CONTENT must give the installed data folder relative to the program (set by the build)"
#endif

namespace eng {

namespace fs = std::filesystem;

namespace {

fs::path Normal(const fs::path& path) {
  // Unlike canonical(), this accepts a path whose last parts do not exist, as many candidates
  // won't.
  std::error_code error;
  fs::path absolute = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : absolute;
}

// Appends `folder` unless it was tried already (the working directory is often the
// program's own folder or one above it).
void Consider(std::vector<fs::path>& places, const fs::path& folder) {
  const fs::path normal = Normal(folder);
  for (const fs::path& place : places)
    if (place == normal) return;
  places.push_back(normal);
}

void ConsiderAbove(std::vector<fs::path>& places, const fs::path& start) {
  if (start.empty()) return;
  // From /a/b this lists /a/b/content, /a/content and /content; the root is its own parent, which
  // ends the loop.
  for (fs::path at = Normal(start);; at = at.parent_path()) {
    Consider(places, at / ContentLocation::FOLDER_NAME);
    if (!at.has_parent_path() || at.parent_path() == at) return;
  }
}

}  // namespace

fs::path ContentLocation::DefaultInstalledFromExecutable() { return ENG_INSTALLED_CONTENT; }

ContentLocation::Result ContentLocation::Find(const Search& search) {
  std::vector<fs::path> places;
  if (!search.executableDir.empty()) {
    Consider(places, search.executableDir / FOLDER_NAME);
    if (!search.installedFromExecutable.empty())
      Consider(places, search.executableDir / search.installedFromExecutable);
    // Starts one level up because the folder beside the program is already listed first.
    if (search.executableDir.has_parent_path()) ConsiderAbove(places, Normal(search.executableDir).parent_path());
  }
  ConsiderAbove(places, search.workingDir);

  Result result;
  for (const fs::path& place : places) {
    result.tried.push_back(place);
    std::error_code error;
    // Without an `isContent` check nothing is accepted, and a lookup error counts as no directory.
    if (fs::is_directory(place, error) && search.isContent && search.isContent(place)) {
      result.folder = place;
      break;
    }
  }
  return result;
}

fs::path ContentLocation::ExecutableDir(const char* argv0) {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path();
  return fs::absolute(argv0 ? fs::path(argv0) : fs::path(), error).parent_path();
}

}  // namespace eng
