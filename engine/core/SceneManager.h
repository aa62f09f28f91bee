#pragma once
// The build list of scenes and the loaded scenes. A buildable scene is a path and a
// function that fills a fresh scene with its objects. Loads and unloads may be synchronous
// or take a few frames; loaded and unloaded notifications fire when they finish.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace eng {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  using SceneBuilder = std::function<void(Scene&)>;
  using SceneCallback = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  // The build list.
  int AddToBuild(const std::string& path, SceneBuilder builder);
  int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
  std::string GetScenePathByBuildIndex(int index) const;
  int GetBuildIndexByPath(const std::string& path) const;  // -1 when absent

  // Loading. A name (without folders or extension) or a full path names a build scene.
  // Returns null (and changes nothing) when the scene is not in the build.
  Scene* LoadScene(const std::string& nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrPath,
                                                 LoadSceneMode mode = LoadSceneMode::Additive);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
  bool UnloadSceneImmediate(Scene* scene);
  // How many frames an asynchronous load or unload takes (at least 1).
  void SetAsyncFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }

  // Loaded scenes (the survive-scene-changes scene is not counted).
  int sceneCount() const { return static_cast<int>(loaded_.size()); }
  Scene* GetSceneAt(int index) const;
  Scene* GetSceneByPath(const std::string& path) const;
  Scene* GetSceneByName(const std::string& name) const;
  Scene* GetActiveScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  Scene* dontDestroyOnLoadScene() const { return persistent_.get(); }
  // Moves a root object into the scene that survives scene changes.
  void MoveToPersistent(GameObject* root);
  // Moves a root object into another loaded scene; false (and nothing moves) otherwise.
  bool MoveGameObjectToScene(GameObject* root, Scene* scene);
  // Every scene whose objects are live, the survive-scene-changes scene last.
  std::vector<Scene*> AllLiveScenes() const;

  // Notifications; the returned token removes the listener.
  int AddSceneLoaded(SceneCallback callback);
  int AddSceneUnloaded(SceneCallback callback);
  void RemoveListener(int token);

  // The scene that new objects join: the scene being built, else the active scene.
  Scene* SceneForNewObjects();

  // Advances asynchronous operations by one frame; the frame loop calls it.
  void AdvanceOperations();
  void UnloadEverything();

 private:
  struct BuildEntry {
    std::string path;
    SceneBuilder builder;
  };
  struct PendingOperation {
    bool isLoad;
    int buildIndex;
    LoadSceneMode mode;
    Ref<Scene> unloadTarget;
    int framesLeft;
    std::shared_ptr<AsyncOperation> operation;
  };
  struct Listener {
    int token;
    bool loaded;
    SceneCallback callback;
  };

  int ResolveBuildIndex(const std::string& nameOrPath) const;
  Scene* BuildScene(int buildIndex, LoadSceneMode mode);
  void FinishUnload(Scene* scene);
  void Notify(bool loaded, Scene& scene);

  std::vector<BuildEntry> build_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::vector<PendingOperation> pending_;
  std::vector<Listener> listeners_;
  int nextToken_ = 1;
  int asyncFrames_ = 2;
};

}  // namespace eng
