#pragma once
// Loads one kind of level (T, its level-data class) end to end:
//
//   fade the loading window in (not on the first load of a run) -> the previous controller
//   removes its level -> memory is cleaned -> LevelUnloadedEvent -> one frame -> the level
//   scene is reloaded and made active -> the level's content is built -> one frame ->
//   LevelLoadedEvent -> the loading window fades out
//
// Controllers sit on the level system's object or below it. There is one first-load flag per
// level-data class, shared by every controller of that class.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/app/AppSystem.h"
#include "game/flow/levels/ILevelController.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/flow/scenes/ILoadingApperable.h"
#include "game/flow/scenes/LoadingWindow.h"
#include "game/flow/scenes/SceneReference.h"
#include "game/flow/scenes/SceneSystem.h"
#include "game/framework/TypeName.h"
#include "game/framework/Velk.h"
#include "game/ui/windows/WindowSystem.h"

namespace VelkGames::Systems::Levels {

// A level handed to a controller of another level-data class.
class InvalidLevelCastError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

template <class T>
class BaseLevelController : public eng::Component, public ILevelController, public Scenes::ILoadingApperable {
 public:
  static constexpr bool USE_FIRSTOPEN = true;

  // Starts the load routine on this controller and returns at once. InvalidLevelCastError,
  // with nothing started, when `level` is not a T.
  void LoadLevel(std::shared_ptr<ILevel> level, ILevelController* previousLevelController) override;

  eng::Routine LoadLevelAssetsAndConfiguration() override { co_await eng::NextFrame{}; }
  eng::Routine UnLoadLevelAssetsAndConfiguration() override { co_await eng::NextFrame{}; }

  eng::Routine AppearLoadingWindow(eng::Ref<Scenes::LoadingWindow> loadingWindow,
                                   Scenes::LoadingType loadingType) override {
    return AppearWindow(std::move(loadingWindow), loadingType);
  }
  eng::Routine DisappearLoadingWindow(eng::Ref<Scenes::LoadingWindow> loadingWindow,
                                      Scenes::LoadingType loadingType) override {
    return DisappearWindow(std::move(loadingWindow), loadingType);
  }

  Scenes::SceneReference SceneReference() { return sceneReference(); }
  const std::shared_ptr<T>& CurrentLevel() const { return currentLevel; }

  // The first-load flag of T's controllers; true when the program starts.
  static bool SessionFirstOpen() { return sessionFirstOpen; }

 protected:
  // The scene to load; the base has none.
  virtual Scenes::SceneReference sceneReference() { return emptySceneReference; }
  // Called when the component wakes.
  virtual void Initialize() {}

  void Awake() override { Initialize(); }

  Scenes::SceneSystem* sceneSystem() {
    if (!_sceneSystem) _sceneSystem = Velk::GetSystem<Scenes::SceneSystem>();
    return _sceneSystem.get();
  }
  LevelSystem* levelSystem() {
    if (!_levelSystem) _levelSystem = Velk::GetSystem<LevelSystem>();
    return _levelSystem.get();
  }

  std::shared_ptr<T> currentLevel;

 private:
  static eng::Ref<Scenes::LoadingWindow> FindLoadingWindow() {
    return Velk::GetSystem<Windows::WindowSystem>()->ForceGet<Scenes::LoadingWindow>();
  }
  eng::Routine LoadLevelCoroutine(Scenes::LoadingType loadingType, eng::Ref<eng::Component> previous,
                                  ILevelController* previousLevelController);
  void OnSceneLevelLoaded() { StartCoroutine(AfterSceneLoaded()); }
  eng::Routine AfterSceneLoaded();

  static inline bool sessionFirstOpen = true;
  // Initialized here, so the controllers stay default-constructible for every compiler.
  const Scenes::SceneReference emptySceneReference{};
  eng::Ref<Scenes::SceneSystem> _sceneSystem;
  eng::Ref<LevelSystem> _levelSystem;
};

template <class T>
void BaseLevelController<T>::LoadLevel(std::shared_ptr<ILevel> level, ILevelController* previousLevelController) {
  std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(level);
  if (!typed) {
    const ILevelController& self = *this;
    std::string given = ", and was given none";
    if (level) {
      const ILevel& levelGiven = *level;
      given = ", not of class " + DottedTypeName(typeid(levelGiven));
    }
    throw InvalidLevelCastError(DottedTypeName(typeid(self)) + " loads levels of class " + FullTypeName<T>() + given);
  }
  currentLevel = std::move(typed);
  // The previous controller is held weakly across the frames of the load.
  eng::Ref<eng::Component> previous(dynamic_cast<eng::Component*>(previousLevelController));
  if (USE_FIRSTOPEN && sessionFirstOpen) {
    StartCoroutine(LoadLevelCoroutine(Scenes::LoadingType::None, previous, previousLevelController));
    sessionFirstOpen = false;
  } else {
    StartCoroutine(LoadLevelCoroutine(Scenes::LoadingType::InOnly, previous, previousLevelController));
  }
}

template <class T>
eng::Routine BaseLevelController<T>::LoadLevelCoroutine(Scenes::LoadingType loadingType,
                                                        eng::Ref<eng::Component> previous,
                                                        ILevelController* previousLevelController) {
  co_await AppearLoadingWindow(FindLoadingWindow(), loadingType);
  if (previous) co_await previousLevelController->UnLoadLevelAssetsAndConfiguration();
  co_await Velk::GetSystem<App::AppSystem>()->CleanMemory();
  levelSystem()->LevelUnLoaded();
  co_await eng::NextFrame{};
  eng::Ref<BaseLevelController> self(this);
  sceneSystem()->LoadScene(SceneReference(), 0, Scenes::LoadingType::None, [self] {
    if (self) self->OnSceneLevelLoaded();
  });
}

template <class T>
eng::Routine BaseLevelController<T>::AfterSceneLoaded() {
  co_await LoadLevelAssetsAndConfiguration();
  levelSystem()->LevelLoaded(currentLevel, nullptr);
  // Not waited for: the level is announced while the window still covers it.
  StartCoroutine(DisappearLoadingWindow(FindLoadingWindow(), Scenes::LoadingType::OutOnly));
}

}  // namespace VelkGames::Systems::Levels
