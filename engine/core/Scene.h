#pragma once
// A loaded scene: the root objects it owns, its path in the build list and its state.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class GameObject;

class Scene final : public Object {
 public:
  Scene(std::string path, int buildIndex);
  ~Scene() override;

  const std::string& path() const { return path_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  std::vector<GameObject*> GetRootGameObjects() const;

  // The part of a path between the last "/" and the last ".".
  static std::string NameFromPath(const std::string& path);

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class World;

  void AddRoot(std::unique_ptr<GameObject> root);
  std::unique_ptr<GameObject> TakeRoot(GameObject* root);
  void DestroyAllRoots();

  std::string path_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace eng
