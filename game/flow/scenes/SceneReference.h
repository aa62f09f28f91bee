#pragma once
// A scene named by its path in the build list.
#include <string>
#include <utility>

namespace VelkGames::Systems::Scenes {

struct SceneReference {
  std::string scenePath;

  SceneReference() = default;
  SceneReference(std::string path) : scenePath(std::move(path)) {}  // NOLINT: a path is a reference
  operator const std::string&() const { return scenePath; }
};

}  // namespace VelkGames::Systems::Scenes
