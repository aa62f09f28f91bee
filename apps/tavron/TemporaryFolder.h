#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when
// this goes. Autoplay keeps its saves there, so no player's progress is touched.
#include <filesystem>
#include <string>

namespace tavron {

class TemporaryFolder {
 public:
  // Throws std::runtime_error when no folder can be made.
  explicit TemporaryFolder(const std::string& prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tavron
