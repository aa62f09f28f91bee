/*
 * Turns a problem into one line of text, stamps each with its file's name as it is added, and
 * builds the paths that say where in the file it lies.
 */
#include "game/puzzle/levelfile/LevelFileError.h"

namespace VelkGames::Tavron::Levels {

std::string LevelFileError::ToString() const {
  if (path.empty()) return file + ": " + message;
  return file + ": " + path + ": " + message;
}

void LevelFileErrors::Add(std::string path, std::string message) {
  errors_.push_back({fileName_, std::move(path), std::move(message)});
}

std::string FieldPath(std::string_view parent, std::string_view key) {
  // The root object's path is empty, so its own fields get no leading dot.
  if (parent.empty()) return std::string(key);
  std::string path(parent);
  path += '.';
  path += key;
  return path;
}

std::string IndexPath(std::string_view parent, std::size_t index) {
  return std::string(parent) + '[' + std::to_string(index) + ']';
}

}  // namespace VelkGames::Tavron::Levels
