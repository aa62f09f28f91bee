/*
 * Runs scene loads, scene unloads and the later part of each asset load as coroutines that poll a
 * content loader handle, report progress once a frame and update shared records when it is done.
 * The records are function-local statics, so all callers share them. A scene key sits in the
 * operations list while it is being loaded or unloaded, and in the loaded list from a successful
 * load until its unload ends. Initialize has to come before any load, as it installs the hook
 * through which loads finish.
 */
#include "game/assets/AddressablesSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/app/AppSystem.h"

namespace VelkGames::Systems::AddressableSystem {

namespace {

eng::LoadSceneMode EngineMode(SceneMode mode) {
  return mode == SceneMode::Single ? eng::LoadSceneMode::Single : eng::LoadSceneMode::Additive;
}

constexpr int SCENE_LOAD_PRIORITY = 100;

eng::Routine UnloadUnusedAssetsNextFrame() {
  co_await eng::NextFrame{};
  App::AppSystem::UnloadUnusedAssets();
}

}  // namespace

// ---- the system ----

void AddressablesSystem::Initialize() {
  // Loads finish when the loader hands its work back, once a frame.
  if (eng::Engine* engine = eng::Engine::Current()) pumpHook_ = eng::ContentLoader::Install(*engine);
}

void AddressablesSystem::DeInitialize() {
  // The engine may be gone by now, and a hook of 0 means none was installed; both cases are passed
  // over. Zeroing it afterwards keeps a second call from removing the same hook again.
  if (eng::Engine* engine = eng::Engine::Current(); engine && pumpHook_) engine->RemoveHook(pumpHook_);
  pumpHook_ = 0;
}

eng::Task<eng::SceneInstance> AddressablesSystem::LoadSceneAsync(std::string addressablesKey, SceneMode sceneMode,
                                                                 PercentageAction percentageAction) {
  std::optional<eng::SceneInstance> scene =
      co_await AddressablesSceneManager::TryLoadSceneAsync(std::move(addressablesKey), sceneMode, std::move(percentageAction));
  co_return scene.value_or(eng::SceneInstance{});
}

eng::Task<void> AddressablesSystem::UnloadSceneAsync(std::string addressablesKey, PercentageAction percentageAction) {
  co_await AddressablesSceneManager::UnloadSceneAsync(std::move(addressablesKey), std::move(percentageAction));
}

eng::Task<void> AddressablesSystem::UnloadAllAddtiveScenesAsync(PercentageAction percentageAction) {
  co_await AddressablesSceneManager::UnloadAllAdditiveScenesAsync({}, std::move(percentageAction));
}

eng::Task<void> AddressablesSystem::WaitTillAllCurrentOperationsFinish(CompletionCallback completionCallback) {
  co_await AddressablesSceneManager::WaitTillAllCurrentOperationsFinish();
  eng::RoutineScheduler::Run(AddressablesAssetManager::WaitTillAllCurrentOperationsFinish(std::move(completionCallback)));
}

void AddressablesSystem::ReleaseAllLoadedAssets() { AddressablesAssetManager::ReleaseAllLoadedAssets(); }

// ---- scenes ----

std::vector<AddressablesSystem::AddressablesSceneManager::LoadedScene>&
AddressablesSystem::AddressablesSceneManager::Loaded() {
  // Built on first use and kept for the whole run. Its order matters: UnloadAllAdditiveScenesAsync
  // works from the front, so the newest scene is the one left.
  static std::vector<LoadedScene> loaded;
  return loaded;
}

std::vector<std::pair<std::string, eng::ContentHandle>>& AddressablesSystem::AddressablesSceneManager::Operations() {
  // Holds loads and unloads alike, so a key being unloaded cannot be loaded again until the unload
  // has ended.
  static std::vector<std::pair<std::string, eng::ContentHandle>> operations;
  return operations;
}

bool AddressablesSystem::AddressablesSceneManager::IsLoaded(const std::string& key) {
  return std::any_of(Loaded().begin(), Loaded().end(), [&](const LoadedScene& s) { return s.key == key; });
}

bool AddressablesSystem::AddressablesSceneManager::IsInProgress(const std::string& key) {
  return std::any_of(Operations().begin(), Operations().end(), [&](const auto& op) { return op.first == key; });
}

void AddressablesSystem::AddressablesSceneManager::Forget(const std::string& key) {
  std::erase_if(Operations(), [&](const auto& op) { return op.first == key; });
}

eng::Task<eng::SceneInstance> AddressablesSystem::AddressablesSceneManager::TryLoadSceneAsync(
    std::string addressablesKey, SceneMode sceneMode, PercentageAction percentageAction) {
  // No wait separates this test from the entry made in Operations below, so two calls for one key
  // cannot both get past it.
  if (IsLoaded(addressablesKey) || IsInProgress(addressablesKey)) {
    eng::Log::Warning("Tried to load, loaded scene!");
    co_return eng::SceneInstance{};
  }
  eng::ContentLoader& loader = eng::ContentLoader::Main();
  const eng::ContentHandle op =
      loader.LoadScene(addressablesKey, eng::Engine::Scenes(), EngineMode(sceneMode), true, SCENE_LOAD_PRIORITY);
  Operations().emplace_back(addressablesKey, op);
  while (!op->IsDone()) {
    if (percentageAction) percentageAction(op->PercentComplete());
    co_await eng::NextFrame{};
  }
  if (op->Status() == eng::OperationStatus::Succeeded) {
    // The old handles are released and the record cleared before the new scene is added, or the
    // new scene's own handle would go with them.
    if (sceneMode == SceneMode::Single) {
      // The single load has replaced every scene the record held; their handles go with them.
      for (LoadedScene& gone : Loaded()) loader.Release(gone.handle);
      Loaded().clear();
    }
    Loaded().push_back({addressablesKey, op->Scene(), op});
  } else {
    eng::Log::Error("Failed to load scene at with de addressables key: " + addressablesKey);
  }
  // Done for a failed load too: a key left in Operations would be refused from then on and would
  // keep the wait for scene operations from ending.
  Forget(addressablesKey);
  co_return op->Scene();
}

eng::Task<void> AddressablesSystem::AddressablesSceneManager::UnloadSceneAsync(std::string addressablesKey,
                                                                               PercentageAction percentageAction) {
  // The iterator is used only before the first wait. Other loads and unloads may change the vector
  // after that, so the entry is looked up again by key when it is erased.
  const auto found = std::find_if(Loaded().begin(), Loaded().end(),
                                  [&](const LoadedScene& s) { return s.key == addressablesKey; });
  // The last scene is never unloaded this way; nor is one whose unload is under way already.
  if (found == Loaded().end() || Loaded().size() == 1 || IsInProgress(addressablesKey)) co_return;
  const eng::ContentHandle op = eng::ContentLoader::Main().UnloadScene(found->handle, eng::Engine::Scenes(), true);
  Operations().emplace_back(addressablesKey, op);
  while (!op->IsDone()) {
    if (percentageAction) percentageAction(op->PercentComplete());
    co_await eng::NextFrame{};
  }
  std::erase_if(Loaded(), [&](const LoadedScene& s) { return s.key == addressablesKey; });
  Forget(addressablesKey);
}

eng::Task<void> AddressablesSystem::AddressablesSceneManager::UnloadAllAdditiveScenesAsync(
    std::string exceptKey, PercentageAction percentageAction) {
  // Taken before anything is unloaded, so the divisor stays the same: with 4 scenes, the second
  // one half done reports (1 + 0.5) / 4 = 0.375.
  const std::size_t count = Loaded().size();
  // The keys are copied because each unload erases from the record being read. With A, B and C
  // recorded and none excepted, A and B are unloaded in turn, and C's call returns at once because
  // it is the last one.
  std::vector<std::string> keys;
  for (const LoadedScene& scene : Loaded())
    if (scene.key != exceptKey) keys.push_back(scene.key);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Each scene's share of the whole: (its place + its own fraction) / the scenes there were.
    PercentageAction share;
    if (percentageAction)
      share = [percentageAction, i, count](float fraction) {
        percentageAction((static_cast<float>(i) + fraction) / static_cast<float>(count));
      };
    co_await UnloadSceneAsync(keys[i], std::move(share));
  }
}

// Looks again each frame, so operations added during the wait prolong it.
eng::Task<void> AddressablesSystem::AddressablesSceneManager::WaitTillAllCurrentOperationsFinish() {
  while (!Operations().empty()) co_await eng::NextFrame{};
}

// ---- assets ----

AddressablesSystem::AddressablesAssetManager::Holders&
AddressablesSystem::AddressablesAssetManager::OperationHolderDictionaryListAssetReferance() {
  static Holders holders;
  return holders;
}

AddressablesSystem::AddressablesAssetManager::Holders&
AddressablesSystem::AddressablesAssetManager::OperationHolderDictionaryListIEnumarable() {
  static Holders holders;
  return holders;
}

std::vector<eng::ContentHandle>& AddressablesSystem::AddressablesAssetManager::CurrentOperations() {
  static std::vector<eng::ContentHandle> operations;
  return operations;
}

void AddressablesSystem::AddressablesAssetManager::Ended(const eng::ContentHandle& op) {
  // Removes a single entry, since Started adds one per load: if two loads share a handle, the
  // other stays counted until its own routine ends.
  const auto found = std::find(CurrentOperations().begin(), CurrentOperations().end(), op);
  if (found != CurrentOperations().end()) CurrentOperations().erase(found);
}

eng::Routine AddressablesSystem::AddressablesAssetManager::Track(eng::ContentHandle op, Keep keep, Keep holds,
                                                                 std::function<void(const eng::ContentOperation&)> deliver,
                                                                 PercentageAction percentageAction) {
  while (!op->IsDone()) {
    if (percentageAction) percentageAction(op->PercentComplete());
    co_await eng::NextFrame{};
  }
  // The handle is kept before delivery so that the callback can already release it, and leaves the
  // list in flight first so that the callback does not find its own load still counted. The status
  // is not looked at: a failed operation takes the same path, and its callback runs as well.
  const bool kept = keep(op);
  Ended(op);
  if (deliver) deliver(*op);
  // One handle per reference or collection: a second load of one that is kept already is
  // delivered, then let go, so it neither replaces the first nor stays loaded unseen.
  if (!kept) {
    WarnKeptAlready(op->DebugName());
    // The holder may be keeping this very handle from the earlier load; releasing it here would
    // take it away from the holder.
    if (!holds(op)) eng::ContentLoader::Main().Release(op);
  }
}

void AddressablesSystem::AddressablesAssetManager::WarnKeptAlready(const std::string& what) {
  eng::Log::Warning("The assets of {0} are loaded already; release them before loading them again", what);
}

void AddressablesSystem::AddressablesAssetManager::ReleaseAllLoadedAssets() {
  // The holders stay listed after releasing, so later loads of the same types use them again.
  for (IReleaseableHolder* holder : OperationHolderDictionaryListAssetReferance()) holder->ReleaseAll();
  for (IReleaseableHolder* holder : OperationHolderDictionaryListIEnumarable()) holder->ReleaseAll();
  eng::RoutineScheduler::Run(UnloadUnusedAssetsNextFrame());
}

// The callback runs even when nothing was in flight. Loads started during the wait are waited for
// as well.
eng::Routine AddressablesSystem::AddressablesAssetManager::WaitTillAllCurrentOperationsFinish(
    CompletionCallback compleionCallback) {
  while (!CurrentOperations().empty()) co_await eng::NextFrame{};
  if (compleionCallback) compleionCallback();
}

}  // namespace VelkGames::Systems::AddressableSystem
