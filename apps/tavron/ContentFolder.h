#pragma once
// The content the game plays: the folder named with --content, else the first found beside
// the program, in the installed data folder, or in the source tree (see
// eng::ContentLocation for the order). A content folder holds "levels/catalogue.json"; the
// game's other shipped files lie beside "levels". The folder found is also given to
// eng::Application::SetContentPath, where every loader of content takes its root.
#include <filesystem>
#include <optional>
#include <string>

namespace tavron {

struct ContentPaths {
  std::filesystem::path root;    // the content folder
  std::filesystem::path levels;  // its levels: catalogue.json and the boards it lists
};

class ContentFolder {
 public:
  static constexpr const char* LEVELS_FOLDER = "levels";

  // `chosen` (from --content) may name the content folder or, as older scripts do, a levels
  // folder itself (a catalogue.json inside); the content root is then the folder above it.
  // Null with `error` set when the named folder holds no levels, or when nothing was found.
  static std::optional<ContentPaths> Resolve(const std::optional<std::filesystem::path>& chosen,
                                             const std::filesystem::path& executableDir,
                                             const std::filesystem::path& workingDir, std::string& error);

  // Whether `folder` holds levels/catalogue.json.
  static bool IsContentFolder(const std::filesystem::path& folder);
};

}  // namespace tavron
