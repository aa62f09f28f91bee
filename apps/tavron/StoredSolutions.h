#pragma once
// The winning taps kept beside the levels: "<levels folder>/solutions/<level id>.txt", hole
// names separated by commas, as the level tools write them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavron {

class StoredSolutions {
 public:
  explicit StoredSolutions(std::filesystem::path levelsFolder) : folder_(std::move(levelsFolder)) {}

  std::filesystem::path PathOf(const std::string& levelId) const;
  // The taps of the level, or none with `error` naming the file and what is wrong with it.
  std::optional<std::vector<std::string>> TapsFor(const std::string& levelId, std::string& error) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace tavron
