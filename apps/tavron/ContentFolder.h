#pragma once
// Where the game's levels are when the command line does not say: the repository's
// "content/levels", looked for above the program's own folder (a build folder lies inside the
// repository) and then above the working directory.
#include <filesystem>
#include <optional>

namespace tavron {

class ContentFolder {
 public:
  static constexpr const char* RELATIVE_PATH = "content/levels";

  // The first folder holding a level catalogue found walking up from `executableDir`, then
  // from `workingDir`; none when neither leads to one.
  static std::optional<std::filesystem::path> Find(const std::filesystem::path& executableDir,
                                                   const std::filesystem::path& workingDir);
  // The folder of the running program (from /proc/self/exe, else from argv[0]).
  static std::filesystem::path ExecutableDir(const char* argv0);
};

}  // namespace tavron
