#pragma once
// One problem found in a level file, and the list that collects a file's problems.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace VelkGames::Tavron::Levels {

struct LevelFileError {
  std::string file;
  std::string path;  // the field at fault, "plates[2].holes[0].x"; empty for the file as a whole
  std::string message;

  // "level-001.json: plates[2].holes[0].x: expected a number, found a string"
  std::string ToString() const;
  bool operator==(const LevelFileError&) const = default;
};

// The errors of one file, each stamped with that file's name.
class LevelFileErrors {
 public:
  explicit LevelFileErrors(std::string fileName) : fileName_(std::move(fileName)) {}

  void Add(std::string path, std::string message);
  bool Empty() const { return errors_.empty(); }
  std::size_t Count() const { return errors_.size(); }
  const std::string& FileName() const { return fileName_; }
  std::vector<LevelFileError> Take() { return std::move(errors_); }

 private:
  std::string fileName_;
  std::vector<LevelFileError> errors_;
};

// Field paths as messages show them: "plates" + "speed" is "plates.speed", "holes" + 2 is "holes[2]".
std::string FieldPath(std::string_view parent, std::string_view key);
std::string IndexPath(std::string_view parent, std::size_t index);

}  // namespace VelkGames::Tavron::Levels
