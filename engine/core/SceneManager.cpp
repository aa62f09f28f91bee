/*
 * Keeps the list of buildable scenes and owns the loaded ones, taking each load from name lookup
 * through building and waking to listener notification. Immediate and asynchronous requests end in
 * the same two methods, BuildScene and FinishUnload; the asynchronous ones first wait in a queue
 * that AdvanceOperations works through from the front. New objects find their home through the
 * scene being built or the active scene. The persistent scene is held apart from the loaded list,
 * so scene changes don't touch it.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace eng {

// The persistent scene is marked loaded at once because MoveGameObjectToScene refuses a target
// that isn't. Its build index of -1 matches no entry of the build list.
SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  persistent_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

// Adding a known path again swaps its builder and keeps its index, so indices already handed out
// or queued stay valid.
int SceneManager::AddToBuild(const std::string& path, SceneBuilder builder) {
  const int existing = GetBuildIndexByPath(path);
  if (existing >= 0) {
    build_[static_cast<size_t>(existing)].builder = std::move(builder);
    return existing;
  }
  build_.push_back({path, std::move(builder)});
  return static_cast<int>(build_.size()) - 1;
}

std::string SceneManager::GetScenePathByBuildIndex(int index) const {
  if (index < 0 || index >= sceneCountInBuildSettings()) return {};
  return build_[static_cast<size_t>(index)].path;
}

int SceneManager::GetBuildIndexByPath(const std::string& path) const {
  for (size_t i = 0; i < build_.size(); ++i)
    if (build_[i].path == path) return static_cast<int>(i);
  return -1;
}

// A full path wins over a bare name. With "levels/Town.scene" in the list, both that path and
// "Town" resolve to it; if two folders hold a "Town", the bare name gives the one added first.
int SceneManager::ResolveBuildIndex(const std::string& nameOrPath) const {
  const int byPath = GetBuildIndexByPath(nameOrPath);
  if (byPath >= 0) return byPath;
  for (size_t i = 0; i < build_.size(); ++i)
    if (Scene::NameFromPath(build_[i].path) == nameOrPath) return static_cast<int>(i);
  return -1;
}

// The caller must pass a valid index and, for a Single load, must already have emptied the loaded
// list.
Scene* SceneManager::BuildScene(int buildIndex, LoadSceneMode mode) {
  const BuildEntry& entry = build_[static_cast<size_t>(buildIndex)];
  auto owned = std::make_unique<Scene>(entry.path, buildIndex);
  Scene* scene = owned.get();
  loaded_.push_back(std::move(owned));
  // The previous value is restored afterwards, so a builder that loads another scene gets its own
  // scene back as the home for the objects it makes next.
  Scene* previousBuilding = building_;
  building_ = scene;
  if (entry.builder) entry.builder(*scene);
  building_ = previousBuilding;
  // Until here the scene is in the list but not marked loaded, so AllLiveScenes leaves it out and
  // unload requests for it are refused.
  scene->loaded_ = true;
  // Set before waking, because building_ no longer points here: objects made in Awake or OnEnable
  // join the active scene, which after an additive load may be an older one.
  if (mode == LoadSceneMode::Single || !active_) active_ = scene;
  // The whole scene wakes as one batch, so execution order holds across its objects.
  std::vector<Component*> woken, stopped;
  for (GameObject* root : scene->GetRootGameObjects()) root->RefreshActiveInHierarchy(woken, stopped);
  World::Wake(woken);
  Notify(true, *scene);
  return scene;
}

Scene* SceneManager::LoadScene(const std::string& nameOrPath, LoadSceneMode mode) {
  const int index = ResolveBuildIndex(nameOrPath);
  if (index < 0) {
    Log::Error("Scene '{0}' couldn't be loaded because it is not in the build list", nameOrPath);
    return nullptr;
  }
  // The name has been resolved by now, so an unknown scene leaves the loaded ones alone. Unloading
  // goes from the newest to the oldest.
  if (mode == LoadSceneMode::Single) {
    while (!loaded_.empty()) FinishUnload(loaded_.back().get());
  }
  return BuildScene(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& nameOrPath, LoadSceneMode mode) {
  const int index = ResolveBuildIndex(nameOrPath);
  if (index < 0) {
    Log::Error("Scene '{0}' couldn't be loaded because it is not in the build list", nameOrPath);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  // The index is fixed at request time, while the unloading for a Single load waits until the
  // operation completes.
  pending_.push_back({true, index, mode, Ref<Scene>{}, asyncFrames_, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  if (!scene || scene == persistent_.get() || !scene->isLoaded()) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({false, scene->buildIndex(), LoadSceneMode::Additive, Ref<Scene>(scene), asyncFrames_, op});
  return op;
}

bool SceneManager::UnloadSceneImmediate(Scene* scene) {
  if (!scene || scene == persistent_.get() || !scene->isLoaded()) return false;
  FinishUnload(scene);
  return true;
}

void SceneManager::AdvanceOperations() {
  // Operations run one after another, as a background loader would.
  if (pending_.empty()) return;
  // Only the front operation counts down. With two frames its progress reads 0.45, then 0.9, and
  // the last step is left to Finish.
  PendingOperation& front = pending_.front();
  --front.framesLeft;
  front.operation->progress_ = 0.9f * static_cast<float>(asyncFrames_ - front.framesLeft) / asyncFrames_;
  if (front.framesLeft > 0) return;
  // The entry leaves the queue before it runs, since hooks and listeners may queue more operations
  // and move the vector's storage under a reference.
  PendingOperation op = std::move(front);
  pending_.erase(pending_.begin());
  if (op.isLoad) {
    if (op.mode == LoadSceneMode::Single)
      while (!loaded_.empty()) FinishUnload(loaded_.back().get());
    BuildScene(op.buildIndex, op.mode);
  } else if (Scene* target = op.unloadTarget.get(); target && target->isLoaded()) {
    FinishUnload(target);
  }
  op.operation->Finish();
}

void SceneManager::FinishUnload(Scene* scene) {
  // The roots go first, while the scene is still listed and marked loaded, so their hooks run
  // against a scene that can still be looked up.
  scene->DestroyAllRoots();
  scene->loaded_ = false;
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == scene; });
  if (it == loaded_.end()) return;
  // Ownership moves to a local so that the scene outlives its removal from the list and listeners
  // get a valid reference. It is freed on return.
  std::unique_ptr<Scene> owned = std::move(*it);
  loaded_.erase(it);
  // The oldest remaining scene takes over as active, or none if this was the last.
  if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
  Notify(false, *owned);
}

void SceneManager::UnloadEverything() {
  pending_.clear();
  while (!loaded_.empty()) FinishUnload(loaded_.back().get());
  // The persistent scene loses its objects but stays usable itself.
  persistent_->DestroyAllRoots();
}

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= sceneCount()) return nullptr;
  return loaded_[static_cast<size_t>(index)].get();
}

Scene* SceneManager::GetSceneByPath(const std::string& path) const {
  for (auto& s : loaded_)
    if (s->path() == path) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (auto& s : loaded_)
    if (s->name() == name) return s.get();
  return nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->isLoaded() || scene == persistent_.get()) return false;
  active_ = scene;
  return true;
}

void SceneManager::MoveToPersistent(GameObject* root) { MoveGameObjectToScene(root, persistent_.get()); }

// Only a root can move, as a child is owned by its parent rather than by a scene. A move to the
// scene it is already in succeeds without changing the root order.
bool SceneManager::MoveGameObjectToScene(GameObject* root, Scene* scene) {
  if (!root || !scene || !scene->isLoaded() || root->parent()) return false;
  Scene* current = root->scene();
  if (!current) return false;
  if (current == scene) return true;
  // Both scenes are loaded, so the object stays active: nothing wakes or stops.
  scene->AddRoot(current->TakeRoot(root));
  return true;
}

std::vector<Scene*> SceneManager::AllLiveScenes() const {
  std::vector<Scene*> out;
  out.reserve(loaded_.size() + 1);
  for (auto& s : loaded_)
    if (s->isLoaded()) out.push_back(s.get());
  out.push_back(persistent_.get());
  return out;
}

Scene* SceneManager::SceneForNewObjects() {
  if (building_) return building_;
  if (!active_) {
    // Like an engine's untitled scene: objects made before any load still have a home.
    auto untitled = std::make_unique<Scene>("Untitled", -1);
    untitled->loaded_ = true;
    active_ = untitled.get();
    loaded_.push_back(std::move(untitled));
  }
  return active_;
}

// Both kinds of listener draw tokens from one counter, so a token alone is enough to remove either
// kind.
int SceneManager::AddSceneLoaded(SceneCallback callback) {
  listeners_.push_back({nextToken_, true, std::move(callback)});
  return nextToken_++;
}

int SceneManager::AddSceneUnloaded(SceneCallback callback) {
  listeners_.push_back({nextToken_, false, std::move(callback)});
  return nextToken_++;
}

void SceneManager::RemoveListener(int token) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.token == token; });
}

void SceneManager::Notify(bool loaded, Scene& scene) {
  // Listeners may add or remove listeners while being told.
  std::vector<Listener> snapshot = listeners_;
  for (auto& l : snapshot) {
    if (l.loaded != loaded) continue;
    // A listener removed by an earlier callback is skipped, and one added during the round isn't
    // in the copy, so it first hears the next event. The copy also keeps a callback alive while it
    // removes itself.
    const bool stillListening =
        std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& x) { return x.token == l.token; });
    if (stillListening) l.callback(scene);
  }
}

}  // namespace eng
