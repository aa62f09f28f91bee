#pragma once
// Loads the game's scenes. At start-up it loads the permanent scenes and then has the level
// system load the first level. Further scenes load additively and are recorded in order, so
// a new scene can replace the recorded ones from a given position on; the newest becomes the
// active scene (the one new objects join). Any load can be covered by the loading window.
// Every scene load and unload the engine reports is announced on the event bus.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "game/flow/scenes/ILoadingApperable.h"
#include "game/flow/scenes/ISceneSystem.h"
#include "game/framework/BaseSystem.h"

namespace VelkGames::Systems::Scenes {

class SceneSystem final : public BaseSystem<SceneSystem>, public ISceneSystem, public ILoadingApperable {
 public:
  static constexpr bool MAKE_LAST_ADDITIVE_SCENE_ACTIVE = true;
  static constexpr const char* INVALID_SCENE_SUFFIX = " is not a valid scene!";

  // Editor settings: the scenes loaded once at start-up, and the game scenes, whose first
  // entry is the level scene every level load reloads.
  std::vector<SceneReference> permanentScenes;
  std::vector<SceneReference> gameScenes;

  int executionOrder() const override { return 999; }

  const std::vector<SceneReference>& GameScenes() const override { return gameScenes; }
  // Starts the load as a routine of this system and returns at once. `OnSceneLoaded` (may be
  // empty) runs once the scene and every other pending scene load are done.
  void LoadScene(const std::string& sceneName, std::int32_t sceneOrderIndex, LoadingType loadingType,
                 std::function<void()> OnSceneLoaded) override;
  void LoadGameScene();
  bool IsSceneOpen(const std::string& sceneNameOrPath) const override;
  bool IsSceneValid(const std::string& sceneNameOrPath) const override;
  // The paths of the scenes this system loaded additively, in load order.
  const std::vector<std::string>& ActiveScenes() const { return activeScenes; }

  eng::Routine AppearLoadingWindow(eng::Ref<LoadingWindow> loadingWindow, LoadingType loadingType) override;
  eng::Routine DisappearLoadingWindow(eng::Ref<LoadingWindow> loadingWindow, LoadingType loadingType) override;

  void Initialize() override;
  void DeInitialize() override;
  // A system destroyed at shutdown is not de-initialized; the engine must not call it later.
  ~SceneSystem() override { RemoveSceneListeners(); }

 protected:
  void Start() override;

 private:
  eng::Routine LoadAdditiveSceneAsync(std::string sceneName, std::int32_t sceneOrderIndex,
                                      std::function<void()> OnSceneLoaded);
  eng::Routine LoadAdditiveSceneAsyncWithLoading(std::string sceneName, std::int32_t sceneOrderIndex,
                                                 LoadingType loadingType, std::function<void()> OnSceneLoaded);
  eng::Routine UnloadRecordedFrom(std::size_t position);
  eng::Routine LoadFirstLevelAtEndOfFrame();
  void OnSceneLoaded(eng::Scene& scene);
  void OnSceneUnloaded(eng::Scene& scene);
  bool IsGameScene(const eng::Scene& scene) const;
  void RemoveSceneListeners();

  std::vector<std::shared_ptr<eng::AsyncOperation>> loadingOperations;
  std::vector<std::string> activeScenes;
  int sceneLoadedToken = 0;
  int sceneUnloadedToken = 0;
};

}  // namespace VelkGames::Systems::Scenes
