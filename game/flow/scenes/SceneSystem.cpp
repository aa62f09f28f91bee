/*
 * Runs each scene load as a coroutine on top of the engine's scene manager. LoadScene picks the
 * plain or the covered routine, and the covered one runs the plain one between the window's
 * fade-in and fade-out. Loads in flight share two lists: loadingOperations, which decides when a
 * load's callback may run, and activeScenes, the record that order positions refer to. Separately
 * from these routines, the listeners added in Initialize turn the engine's load and unload reports
 * into events.
 */
#include "game/flow/scenes/SceneSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/flow/scenes/LoadingWindow.h"
#include "game/flow/scenes/SceneEvents.h"
#include "game/ui/windows/WindowSystem.h"

namespace VelkGames::Systems::Scenes {

namespace {

// Conditions waited on capture only plain pointers: g++ 12 destroys a lambda made inside a
// co_await expression twice, which a capture that owns something (a shared_ptr) does not
// survive. The operations waited for are kept alive by the routine's own locals.

eng::SceneManager& Scenes() { return eng::Engine::Scenes(); }

// Two scenes in different folders can share a bare name and both match it; only the full path
// tells them apart.
bool Names(const std::string& path, const std::string& nameOrPath) {
  return path == nameOrPath || eng::Scene::NameFromPath(path) == nameOrPath;
}

// The first loaded scene with that path or name, or null.
eng::Scene* FindOpenScene(const std::string& nameOrPath) {
  for (int i = 0; i < Scenes().sceneCount(); ++i) {
    eng::Scene* scene = Scenes().GetSceneAt(i);
    if (scene && scene->isLoaded() && Names(scene->path(), nameOrPath)) return scene;
  }
  return nullptr;
}

// The scene with that path or name loaded last, or null.
eng::Scene* FindNewestOpenScene(const std::string& nameOrPath) {
  // Searches from the back because an older scene of the same name may still be open. Unloading
  // uses the front search, activation this one.
  for (int i = Scenes().sceneCount() - 1; i >= 0; --i) {
    eng::Scene* scene = Scenes().GetSceneAt(i);
    if (scene && scene->isLoaded() && Names(scene->path(), nameOrPath)) return scene;
  }
  return nullptr;
}

eng::Ref<LoadingWindow> FindLoadingWindow() {
  return Velk::GetSystem<Windows::WindowSystem>()->ForceGet<LoadingWindow>();
}

}  // namespace

void SceneSystem::Initialize() {
  BaseSystem::Initialize();
  sceneLoadedToken = Scenes().AddSceneLoaded([this](eng::Scene& scene) { OnSceneLoaded(scene); });
  sceneUnloadedToken = Scenes().AddSceneUnloaded([this](eng::Scene& scene) { OnSceneUnloaded(scene); });
}

void SceneSystem::DeInitialize() {
  RemoveSceneListeners();
  BaseSystem::DeInitialize();
}

// Both DeInitialize and the destructor come here. The tokens are zeroed at the end so that a
// second call does not hand stale ones to the engine.
void SceneSystem::RemoveSceneListeners() {
  // Scenes() goes through the engine, which may already be gone at shutdown.
  if (eng::Engine::Current()) {
    Scenes().RemoveListener(sceneLoadedToken);
    Scenes().RemoveListener(sceneUnloadedToken);
  }
  sceneLoadedToken = sceneUnloadedToken = 0;
}

void SceneSystem::Start() {
  BaseSystem::Start();
  for (const SceneReference& scene : permanentScenes) {
    // An open scene is skipped so that it is not loaded twice, and one missing from the build list
    // is passed over without a warning.
    if (IsSceneOpen(scene) || !IsSceneValid(scene)) continue;
    Scenes().LoadScene(scene, eng::LoadSceneMode::Additive);
  }
  // The first level is asked for only at the end of the frame, after the loop above has requested
  // the permanent scenes.
  StartCoroutine(LoadFirstLevelAtEndOfFrame());
}

eng::Routine SceneSystem::LoadFirstLevelAtEndOfFrame() {
  co_await eng::EndOfFrame{};
  Velk::GetSystem<Levels::LevelSystem>()->ConfigureAndLoadLevel();
}

bool SceneSystem::IsSceneOpen(const std::string& sceneNameOrPath) const {
  return FindOpenScene(sceneNameOrPath) != nullptr;
}

bool SceneSystem::IsSceneValid(const std::string& sceneNameOrPath) const {
  for (int i = 0; i < Scenes().sceneCountInBuildSettings(); ++i)
    if (Names(Scenes().GetScenePathByBuildIndex(i), sceneNameOrPath)) return true;
  return false;
}

void SceneSystem::LoadScene(const std::string& sceneName, std::int32_t sceneOrderIndex, LoadingType loadingType,
                            std::function<void()> OnSceneLoaded) {
  if (loadingType == LoadingType::None)
    StartCoroutine(LoadAdditiveSceneAsync(sceneName, sceneOrderIndex, std::move(OnSceneLoaded)));
  else
    StartCoroutine(LoadAdditiveSceneAsyncWithLoading(sceneName, sceneOrderIndex, loadingType, std::move(OnSceneLoaded)));
}

// Position 0 makes the load replace the recorded scenes from the first on, provided the first one
// is still open; otherwise the scene is simply added.
void SceneSystem::LoadGameScene() {
  if (gameScenes.empty()) {
    eng::Log::Warning("There is no game scene to load.");
    return;
  }
  LoadScene(gameScenes.front(), 0, LoadingType::InAndOut, nullptr);
}

// Takes its arguments by value, since the routine goes on after LoadScene has returned and the
// caller's references may be gone. An invalid name or a refused load ends it without running the
// callback.
eng::Routine SceneSystem::LoadAdditiveSceneAsync(std::string sceneName, std::int32_t sceneOrderIndex,
                                                 std::function<void()> OnSceneLoaded) {
  if (!IsSceneValid(sceneName)) {
    eng::Log::Warning(sceneName + INVALID_SCENE_SUFFIX);
    co_return;
  }
  // A negative position names no recorded scene, so nothing is replaced.
  if (sceneOrderIndex >= 0 && static_cast<std::size_t>(sceneOrderIndex) < activeScenes.size() &&
      IsSceneOpen(activeScenes[static_cast<std::size_t>(sceneOrderIndex)]))
    co_await UnloadRecordedFrom(static_cast<std::size_t>(sceneOrderIndex));

  std::shared_ptr<eng::AsyncOperation> loading = Scenes().LoadSceneAsync(sceneName, eng::LoadSceneMode::Additive);
  if (!loading) co_return;  // refused by the engine, which has said why
  // Listed while it runs so that other loads can wait for it before they run their callbacks.
  loadingOperations.push_back(loading);
  co_await eng::Until{[op = loading.get()] { return op->isDone(); }};
  std::erase(loadingOperations, loading);
  // Recorded only once loaded, so overlapping loads are listed in the order their routines see
  // them finish.
  activeScenes.push_back(sceneName);

  if (MAKE_LAST_ADDITIVE_SCENE_ACTIVE) Scenes().SetActiveScene(FindNewestOpenScene(sceneName));

  // This load has left the list by now, so the wait is for the others. With two loads overlapping,
  // the first to finish holds its callback until the second is done too.
  co_await eng::Until{[this] {
    return std::all_of(loadingOperations.begin(), loadingOperations.end(), [](auto& op) { return op->isDone(); });
  }};
  if (OnSceneLoaded) OnSceneLoaded();
}

// Unloads from the newest back to the given position, one at a time. With A, B and C recorded and
// position 1, C goes first, then B, and A stays. The size is read again on each pass because other
// routines may change the list during the waits.
eng::Routine SceneSystem::UnloadRecordedFrom(std::size_t position) {
  for (std::size_t i = activeScenes.size(); i-- > position;) {
    if (i >= activeScenes.size()) continue;  // shrunk by an earlier removal
    // A copy, because the erase below would invalidate a reference into the list.
    const std::string path = activeScenes[i];
    std::shared_ptr<eng::AsyncOperation> unloading = Scenes().UnloadSceneAsync(FindOpenScene(path));
    // The entry goes before the wait, so a routine that runs meanwhile no longer finds it in the
    // record.
    activeScenes.erase(std::find(activeScenes.begin(), activeScenes.end(), path));
    if (unloading) co_await eng::Until{[op = unloading.get()] { return op->isDone(); }};
  }
}

eng::Routine SceneSystem::LoadAdditiveSceneAsyncWithLoading(std::string sceneName, std::int32_t sceneOrderIndex,
                                                            LoadingType loadingType,
                                                            std::function<void()> OnSceneLoaded) {
  co_await eng::EndOfFrame{};
  eng::Ref<LoadingWindow> window = FindLoadingWindow();
  co_await AppearLoadingWindow(window, loadingType);
  // The callback runs inside this call, before the fade-out begins, so what it sets up is still
  // covered when the window faded in.
  co_await LoadAdditiveSceneAsync(std::move(sceneName), sceneOrderIndex, std::move(OnSceneLoaded));
  // Also reached when the load was invalid or refused, so the window does not stay up over a load
  // that never happened.
  co_await DisappearLoadingWindow(window, loadingType);
}

eng::Routine SceneSystem::AppearLoadingWindow(eng::Ref<LoadingWindow> loadingWindow, LoadingType loadingType) {
  return AppearWindow(std::move(loadingWindow), loadingType);
}

eng::Routine SceneSystem::DisappearLoadingWindow(eng::Ref<LoadingWindow> loadingWindow, LoadingType loadingType) {
  return DisappearWindow(std::move(loadingWindow), loadingType);
}

// Compares full paths only, unlike the lookups above, so an entry of gameScenes given as a bare
// name would load but not count as a game scene here.
bool SceneSystem::IsGameScene(const eng::Scene& scene) const {
  return std::any_of(gameScenes.begin(), gameScenes.end(),
                     [&](const SceneReference& game) { return game.scenePath == scene.path(); });
}

// Hears whatever scene the engine loads, including those this system did not ask for.
void SceneSystem::OnSceneLoaded(eng::Scene& scene) {
  if (IsGameScene(scene)) Events::GameSceneLoadedEvent::Create(&scene)->Send();
  Events::SceneLoadedEvent::Create(&scene)->Send();
}

void SceneSystem::OnSceneUnloaded(eng::Scene& scene) {
  if (IsGameScene(scene)) Events::GameSceneUnloadedEvent::Create(&scene)->Send();
  Events::SceneUnloadedEvent::Create(&scene)->Send();
}

}  // namespace VelkGames::Systems::Scenes
