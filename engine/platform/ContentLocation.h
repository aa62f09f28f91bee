#pragma once
// Where the application's shipped content lies (boards, pictures, sounds: what a build
// carries and never writes). Looked for, unless the user names a folder, in this order:
//   1. "content" beside the program (an unpacked archive, a copied build);
//   2. the installed data folder, found from the program's place as the install laid it out
//      ("../share/<product>" from "bin", so a moved prefix still works);
//   3. "content" in a folder above the program (a build folder inside the source tree);
//   4. "content" in the working directory or a folder above it.
// A folder the user names wins over all of these: a developer pointing at other content
// means it, even when an installed copy exists. The caller says what makes a folder content
// (a file the build always ships), so the engine stays free of the game's layout.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class ContentLocation {
 public:
  using IsContent = std::function<bool(const std::filesystem::path& folder)>;

  struct Search {
    std::filesystem::path executableDir;
    std::filesystem::path workingDir;
    // The data folder's path from the program's folder, as installed.
    std::filesystem::path installedFromExecutable = DefaultInstalledFromExecutable();
    IsContent isContent;
  };

  struct Result {
    std::optional<std::filesystem::path> folder;  // the content found, absolute
    std::vector<std::filesystem::path> tried;     // every place looked at, in order
  };

  // The first folder of the search order that `isContent` accepts.
  static Result Find(const Search& search);

  // "content", the name of the folder beside the program or in the source tree.
  static constexpr const char* FOLDER_NAME = "content";
  // The installed data folder relative to the installed program, set by the build from its
  // install layout.
  static std::filesystem::path DefaultInstalledFromExecutable();
  // The folder of the running program (from /proc/self/exe, else from argv[0]).
  static std::filesystem::path ExecutableDir(const char* argv0);
};

}  // namespace eng
