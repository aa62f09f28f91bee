#include "apps/tavron/ContentFolder.h"

#include <system_error>

#include "game/flow/catalogue/LevelCatalogue.h"

namespace tavron {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> FindAbove(const fs::path& start) {
  std::error_code error;
  fs::path at = fs::weakly_canonical(start, error);
  if (error || at.empty()) return std::nullopt;
  for (;;) {
    const fs::path candidate = at / ContentFolder::RELATIVE_PATH;
    if (fs::is_regular_file(candidate / VelkGames::Tavron::Levels::LevelCatalogue::CATALOGUE_FILE, error))
      return candidate;
    if (!at.has_parent_path() || at.parent_path() == at) return std::nullopt;
    at = at.parent_path();
  }
}

}  // namespace

std::optional<fs::path> ContentFolder::Find(const fs::path& executableDir, const fs::path& workingDir) {
  if (auto found = FindAbove(executableDir)) return found;
  return FindAbove(workingDir);
}

fs::path ContentFolder::ExecutableDir(const char* argv0) {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path();
  return fs::absolute(argv0 ? fs::path(argv0) : fs::path(), error).parent_path();
}

}  // namespace tavron
