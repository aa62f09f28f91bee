/*
 * Owns a scene's root objects: AddRoot takes ownership, TakeRoot gives it back, and both keep the
 * root's scene_ in step, which GameObject::scene() relies on.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

Scene::Scene(std::string path, int buildIndex) : path_(std::move(path)), buildIndex_(buildIndex) {
  name_ = NameFromPath(path_);
}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  // A separate list, so a caller's loop is not disturbed when roots_ changes meanwhile.
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

std::string Scene::NameFromPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  // Only a dot after the last slash starts an extension: "a.b/Main" gives "Main", and
  // "x/Intro.v2.scene" gives "Intro.v2".
  const size_t dot = path.find_last_of('.');
  const size_t end = (dot == std::string::npos || dot < start) ? path.size() : dot;
  return path.substr(start, end - start);
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
  root->scene_ = this;
  root->parent_ = nullptr;
  roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
  // An object that is not a root here is left untouched.
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> taken = std::move(*it);
  roots_.erase(it);
  taken->scene_ = nullptr;
  return taken;
}

void Scene::DestroyAllRoots() {
  // Destroy from the back so a root's OnDestroy that creates or destroys others stays safe.
  while (!roots_.empty()) World::DestroyNow(roots_.back().get());
}

}  // namespace eng
