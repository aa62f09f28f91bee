/*
 * Takes each asset load through three layers: a public method that hands a routine to the
 * scheduler, a static template that starts the loader's operation and lists it as in flight, and
 * one shared routine that polls it, keeps its handle and delivers the result. Holders are chosen
 * by the static type T, so a release has to use the same T as the load. Scenes bypass the holders
 * and have a record of their own. The records are static and belong to no system object.
 */
#pragma once
// Scenes and assets loaded by key through the content loader. The scene side loads a scene
// by key (never the same key twice), unloads it, unloads all but one, and waits until no
// scene operation is in flight. The asset side loads by asset reference, by a collection of
// keys or from resolved locations, as routines on the routine scheduler (one step a frame,
// progress reported each frame), and keeps each finished load's handle with the holder of
// its type so that it can be released one by one or all at once.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/AssetReference.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Component.h"
#include "engine/platform/Log.h"
#include "engine/routine/Awaitables.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Task.h"
#include "game/assets/AssetReferenceTypes.h"
#include "game/assets/OperationHandleHolders.h"
#include "game/framework/BaseSystem.h"

namespace VelkGames::Systems::AddressableSystem {

enum class SceneMode { Single = 0, Additive = 1 };

// Holds nothing of its own but the loader hook; scene and asset work is forwarded to the two
// nested classes of static functions, declared here and defined below.
class AddressablesSystem final : public BaseSystem<AddressablesSystem> {
 public:
  using PercentageAction = std::function<void(float)>;
  using CompletionCallback = std::function<void()>;

  class AddressablesSceneManager;
  class AddressablesAssetManager;

  void Initialize() override;
  void DeInitialize() override;

  // Scenes.
  eng::Task<eng::SceneInstance> LoadSceneAsync(std::string addressablesKey, SceneMode sceneMode,
                                               PercentageAction percentageAction = {});
  // Ends quietly, with no report, when the key is not loaded, is the only scene recorded or has an
  // operation in flight.
  eng::Task<void> UnloadSceneAsync(std::string addressablesKey, PercentageAction percentageAction = {});
  // Leaves exactly one scene loaded: the last one in the record's order.
  eng::Task<void> UnloadAllAddtiveScenesAsync(PercentageAction percentageAction = {});
  // Completes once no scene operation is in flight, having started the wait for the asset
  // operations: `completionCallback` runs when those are finished too, possibly later.
  eng::Task<void> WaitTillAllCurrentOperationsFinish(CompletionCallback completionCallback = {});

  // Assets. Each starts a routine and returns at once.
  // `assetReference` must be a T, or std::bad_cast is thrown and nothing is started.
  template <class T, class U>
  void LoadAssetAsync(eng::AssetReference& assetReference, std::function<void(std::shared_ptr<const U>)> completionCallback,
                      PercentageAction percentageAction = {});
  // T can be deduced from `keys`, but U cannot be deduced from a lambda, so a caller passing one
  // has to spell out both types.
  template <class T, class U>
  void LoadAssetAsync(const T& keys, std::function<void(std::vector<std::shared_ptr<const U>>)> completionCallback,
                      eng::MergeMode mergeMode, PercentageAction percentageAction = {});
  template <class T, class U>
  void LoadAssetsFromLocationsAsync(const T& locations,
                                    std::function<void(std::vector<std::shared_ptr<const U>>)> completionCallback,
                                    PercentageAction percentageAction = {});
  // type_identity_t keeps the callback out of deduction, so U falls back to its default and a
  // lambda can be passed without naming any type.
  template <class T, class U = eng::ResourceLocation>
  void LoadResourceLocationsAsync(const T& keys,
                                  std::function<void(std::vector<std::type_identity_t<U>>)> completionCallback,
                                  eng::MergeMode mergeMode, std::type_index type, PercentageAction percentageAction = {});
  // No parameter mentions T, so it must be named: it is the type the reference is cast to, and it
  // picks the holder that keeps the handle.
  template <class T, class U = eng::ResourceLocation>
  void LoadResourceLocationsAsync(eng::AssetReference& assetReference,
                                  std::function<void(std::vector<std::type_identity_t<U>>)> completionCallback,
                                  std::type_index type, PercentageAction percentageAction = {});
  // Goes by the static type and the address of `asset`. A reference loaded as a T but released
  // through a variable of its base type is looked for in the base type's holder, and the load
  // stays kept; a copy of the reference has another address.
  template <class T>
  void ReleaseLoadedTargetAsset(T& asset);
  template <class T>
  void ReleaseLoadedTargetAssets(const T& asset);
  // Covers finished loads only: one still in flight enters its holder when it ends, after this
  // call, and stays kept.
  void ReleaseAllLoadedAssets();

 private:
  // 0 while no loader hook is installed.
  int pumpHook_ = 0;
};

// The scene side's state is a record of loaded scenes and a list of open operations, tied together
// by key. An operation enters and leaves the list within a single coroutine, so a new kind of
// scene operation must do both itself.
class AddressablesSystem::AddressablesSceneManager {
 public:
  struct LoadedScene {
    std::string key;
    eng::SceneInstance scene;
    eng::ContentHandle handle;
  };

  // Strings and callbacks are taken by value in these coroutines because they are used after
  // waits, when a caller's temporary would be gone.
  static eng::Task<eng::SceneInstance> TryLoadSceneAsync(std::string addressablesKey, SceneMode sceneMode,
                                                         PercentageAction percentageAction);
  static eng::Task<void> UnloadSceneAsync(std::string addressablesKey, PercentageAction percentageAction);
  // Unloads one scene after another, not side by side, since each unload checks how many are left.
  // If `exceptKey` names a recorded scene, that one is passed over wherever it stands in the
  // order.
  static eng::Task<void> UnloadAllAdditiveScenesAsync(std::string exceptKey, PercentageAction percentageAction);
  static eng::Task<void> WaitTillAllCurrentOperationsFinish();

  // The record, in the order the scenes were loaded.
  static const std::vector<LoadedScene>& LoadedScenes() { return Loaded(); }
  // Stays true while the scene is being unloaded, until the unload has finished.
  static bool IsLoaded(const std::string& key);
  static bool IsInProgress(const std::string& key);
  static std::size_t OperationCount() { return Operations().size(); }

 private:
  static std::vector<LoadedScene>& Loaded();
  static std::vector<std::pair<std::string, eng::ContentHandle>>& Operations();
  static void Forget(const std::string& key);
};

// The load functions here are plain templates, not coroutines: they start the operation and list
// it in CurrentOperations before returning. A wait begun right after a load therefore counts it,
// even if its routine has not taken a step yet.
class AddressablesSystem::AddressablesAssetManager {
 public:
  using Holders = std::vector<IReleaseableHolder*>;

  // Loads by reference and loads by collection have separate lists of holders. A holder joins when
  // the first load of its type ends, so types not loaded so far are absent.
  static Holders& OperationHolderDictionaryListAssetReferance();
  static Holders& OperationHolderDictionaryListIEnumarable();
  static std::vector<eng::ContentHandle>& CurrentOperations();

  template <class T, class U>
  static eng::Routine LoadAssetAsync(T* assetReference, std::function<void(std::shared_ptr<const U>)> completionCallback,
                                     PercentageAction percentageAction);
  template <class T, class U>
  static eng::Routine LoadAssetAsync(T keys, std::function<void(std::vector<std::shared_ptr<const U>>)> completionCallback,
                                     eng::MergeMode mergeMode, PercentageAction percentageAction);
  template <class T, class U>
  static eng::Routine LoadAssetsFromLocationsAsync(
      T locations, std::function<void(std::vector<std::shared_ptr<const U>>)> completionCallback,
      PercentageAction percentageAction);
  template <class T, class U>
  static eng::Routine LoadResourceLocationsAsync(T keys, std::function<void(std::vector<U>)> completionCallback,
                                                 eng::MergeMode mergeMode, std::type_index type,
                                                 PercentageAction percentageAction);
  template <class T, class U>
  static eng::Routine LoadResourceLocationsAsync(T* assetReference, std::function<void(std::vector<U>)> completionCallback,
                                                 std::type_index type, PercentageAction percentageAction);

  template <class T>
  static void ReleaseLoadedTargetAsset(T& asset) {
    // Asked first so that releasing a type never loaded does not create an empty holder.
    if (AssetReferanceAsyncOperationHandleDictionaryHolder<T>::HasInstance())
      AssetReferanceAsyncOperationHandleDictionaryHolder<T>::Instance().ReleaseTargetAsset(&asset);
  }
  template <class T>
  static void ReleaseLoadedTargetAssets(const T& asset) {
    if (ListAssetReferanceAsyncOperationHandleDictionaryHolder<T>::HasInstance())
      ListAssetReferanceAsyncOperationHandleDictionaryHolder<T>::Instance().ReleaseTargetAsset(asset);
  }
  static void ReleaseAllLoadedAssets();
  static eng::Routine WaitTillAllCurrentOperationsFinish(CompletionCallback compleionCallback);

 private:
  using Keep = std::function<bool(const eng::ContentHandle&)>;
  // Steps 2 to 6 of every load: report progress each frame until done, keep the handle with
  // the holder of its type (`keep`: false when it kept one for that argument already), let
  // the operation go from the ones in flight, deliver. Not a template, so that the routine
  // is compiled once, here, whatever the asset types.
  static eng::Routine Track(eng::ContentHandle op, Keep keep, Keep holds,
                            std::function<void(const eng::ContentOperation&)> deliver,
                            PercentageAction percentageAction);
  // The holder's side of Track for one holder type and argument.
  template <class Holder, class Key>
  static eng::Routine TrackWith(eng::ContentHandle op, Key key, std::function<void(const eng::ContentOperation&)> deliver,
                                PercentageAction percentageAction, Holders& list) {
    // The lambdas carry the types, so Track needs none. `list` is captured by reference and used
    // frames later, which works because both lists are static; `key` is held in the lambda by
    // value.
    return Track(
        std::move(op),
        [key = std::move(key), &list](const eng::ContentHandle& done) {
          // Tested before Instance() makes the holder, so that it is listed just once, at its
          // creation, and ReleaseAllLoadedAssets does not meet it twice.
          if (!Holder::HasInstance()) list.push_back(&Holder::Instance());
          return Holder::Instance().AddNewOperationHandle(key, done);
        },
        [](const eng::ContentHandle& done) { return Holder::Instance().Holds(done); }, std::move(deliver),
        std::move(percentageAction));
  }
  // Every load template calls this before building its routine, and Track takes the entry out
  // again through Ended. A load started without it would be invisible to the wait.
  static void Started(const eng::ContentHandle& op) { CurrentOperations().push_back(op); }
  static void Ended(const eng::ContentHandle& op);
  static void WarnKeptAlready(const std::string& what);
};

// ---- templates ----

template <class T, class U>
eng::Routine AddressablesSystem::AddressablesAssetManager::LoadAssetAsync(
    T* assetReference, std::function<void(std::shared_ptr<const U>)> completionCallback,
    PercentageAction percentageAction) {
  eng::ContentHandle op;
  // Compiled only when U is a component. The reference may still be of another kind, so the cast
  // can give null; `op` then stays empty and the general load below runs with U as the type.
  if constexpr (std::is_base_of_v<eng::Component, U>) {
    if (auto* component = dynamic_cast<AssetReferenceTypes::ComponentReference<U>*>(assetReference))
      op = component->LoadAssetAsync();
  }
  if (!op) op = assetReference->LoadAssetAsync(typeid(U));
  Started(op);
  // The reference's address is the holder's key, so the object must stay in place as long as its
  // handle is kept.
  return TrackWith<AssetReferanceAsyncOperationHandleDictionaryHolder<T>>(
      op, assetReference,
      [completionCallback](const eng::ContentOperation& done) {
        // Without a callback the asset is still loaded and kept, so a load can be made ahead of
        // use.
        if (completionCallback) completionCallback(done.Result<U>());
      },
      std::move(percentageAction), OperationHolderDictionaryListAssetReferance());
}

template <class T, class U>
eng::Routine AddressablesSystem::AddressablesAssetManager::LoadAssetAsync(
    T keys, std::function<void(std::vector<std::shared_ptr<const U>>)> completionCallback, eng::MergeMode mergeMode,
    PercentageAction percentageAction) {
  // Read from `keys` before they are moved into the routine below. The loader gets strings, while
  // the holder gets the collection itself as its key.
  std::vector<std::string> list(std::begin(keys), std::end(keys));
  eng::ContentHandle op = eng::ContentLoader::Main().LoadAssets(list, mergeMode, typeid(U));
  Started(op);
  // LoadResourceLocationsAsync uses this holder type too, so an asset load and a location load of
  // the same keys in the same T share one place: the one that ends second is delivered and then
  // not kept.
  return TrackWith<ListAssetReferanceAsyncOperationHandleDictionaryHolder<T>>(
      op, std::move(keys),
      [completionCallback](const eng::ContentOperation& done) {
        if (completionCallback) completionCallback(done.Results<U>());
      },
      std::move(percentageAction), OperationHolderDictionaryListIEnumarable());
}

template <class T, class U>
eng::Routine AddressablesSystem::AddressablesAssetManager::LoadAssetsFromLocationsAsync(
    T locations, std::function<void(std::vector<std::shared_ptr<const U>>)> completionCallback,
    PercentageAction percentageAction) {
  std::vector<eng::ResourceLocation> list(std::begin(locations), std::end(locations));
  eng::ContentHandle op = eng::ContentLoader::Main().LoadAssets(list, typeid(U));
  Started(op);
  return TrackWith<ListAssetReferanceAsyncOperationHandleDictionaryHolder<T>>(
      op, std::move(locations),
      [completionCallback](const eng::ContentOperation& done) {
        if (completionCallback) completionCallback(done.Results<U>());
      },
      std::move(percentageAction), OperationHolderDictionaryListIEnumarable());
}

template <class T, class U>
eng::Routine AddressablesSystem::AddressablesAssetManager::LoadResourceLocationsAsync(
    T keys, std::function<void(std::vector<U>)> completionCallback, eng::MergeMode mergeMode, std::type_index type,
    PercentageAction percentageAction) {
  // Locations() supplies the callback's argument, so another U is stopped here with a plain
  // message rather than inside the lambda.
  static_assert(std::is_same_v<U, eng::ResourceLocation>, "locations come as eng::ResourceLocation");
  std::vector<std::string> list(std::begin(keys), std::end(keys));
  eng::ContentHandle op = eng::ContentLoader::Main().LoadLocations(list, mergeMode, eng::ContentLoader::TypeFor(type));
  Started(op);
  return TrackWith<ListAssetReferanceAsyncOperationHandleDictionaryHolder<T>>(
      op, std::move(keys),
      [completionCallback](const eng::ContentOperation& done) {
        if (completionCallback) completionCallback(done.Locations());
      },
      std::move(percentageAction), OperationHolderDictionaryListIEnumarable());
}

template <class T, class U>
eng::Routine AddressablesSystem::AddressablesAssetManager::LoadResourceLocationsAsync(
    T* assetReference, std::function<void(std::vector<U>)> completionCallback, std::type_index type,
    PercentageAction percentageAction) {
  static_assert(std::is_same_v<U, eng::ResourceLocation>, "locations come as eng::ResourceLocation");
  // The reference's own loader is asked, where the loads by key go to Main(). Just one key is
  // passed, so there are no results of several keys to merge.
  eng::ContentHandle op = assetReference->loader().LoadLocations({assetReference->RuntimeKey()}, eng::MergeMode::UseFirst,
                                                                eng::ContentLoader::TypeFor(type));
  Started(op);
  // This is the holder LoadAssetAsync uses for the same T, so a reference has either its locations
  // or its asset kept, not both at once.
  return TrackWith<AssetReferanceAsyncOperationHandleDictionaryHolder<T>>(
      op, assetReference,
      [completionCallback](const eng::ContentOperation& done) {
        if (completionCallback) completionCallback(done.Locations());
      },
      std::move(percentageAction), OperationHolderDictionaryListAssetReferance());
}

template <class T, class U>
void AddressablesSystem::LoadAssetAsync(eng::AssetReference& assetReference,
                                        std::function<void(std::shared_ptr<const U>)> completionCallback,
                                        PercentageAction percentageAction) {
  T& typed = dynamic_cast<T&>(assetReference);  // throws std::bad_cast for a reference of another type
  // The operation is started while this argument is evaluated; the scheduler gets only the polling
  // part.
  eng::RoutineScheduler::Run(
      AddressablesAssetManager::LoadAssetAsync<T, U>(&typed, std::move(completionCallback), std::move(percentageAction)));
}

template <class T, class U>
void AddressablesSystem::LoadAssetAsync(const T& keys,
                                        std::function<void(std::vector<std::shared_ptr<const U>>)> completionCallback,
                                        eng::MergeMode mergeMode, PercentageAction percentageAction) {
  // `keys` is copied into the by-value parameter here, so the caller's collection may change or
  // end while the load runs.
  eng::RoutineScheduler::Run(AddressablesAssetManager::LoadAssetAsync<T, U>(keys, std::move(completionCallback), mergeMode,
                                                                            std::move(percentageAction)));
}

template <class T, class U>
void AddressablesSystem::LoadAssetsFromLocationsAsync(
    const T& locations, std::function<void(std::vector<std::shared_ptr<const U>>)> completionCallback,
    PercentageAction percentageAction) {
  eng::RoutineScheduler::Run(AddressablesAssetManager::LoadAssetsFromLocationsAsync<T, U>(
      locations, std::move(completionCallback), std::move(percentageAction)));
}

template <class T, class U>
void AddressablesSystem::LoadResourceLocationsAsync(const T& keys,
                                                    std::function<void(std::vector<std::type_identity_t<U>>)> completionCallback,
                                                    eng::MergeMode mergeMode, std::type_index type,
                                                    PercentageAction percentageAction) {
  eng::RoutineScheduler::Run(AddressablesAssetManager::LoadResourceLocationsAsync<T, U>(
      keys, std::move(completionCallback), mergeMode, type, std::move(percentageAction)));
}

template <class T, class U>
void AddressablesSystem::LoadResourceLocationsAsync(eng::AssetReference& assetReference,
                                                    std::function<void(std::vector<std::type_identity_t<U>>)> completionCallback,
                                                    std::type_index type, PercentageAction percentageAction) {
  // A reference that is not a T throws std::bad_cast here, before any operation is started.
  T& typed = dynamic_cast<T&>(assetReference);
  eng::RoutineScheduler::Run(AddressablesAssetManager::LoadResourceLocationsAsync<T, U>(
      &typed, std::move(completionCallback), type, std::move(percentageAction)));
}

template <class T>
void AddressablesSystem::ReleaseLoadedTargetAsset(T& asset) {
  AddressablesAssetManager::ReleaseLoadedTargetAsset<T>(asset);
}

template <class T>
void AddressablesSystem::ReleaseLoadedTargetAssets(const T& asset) {
  // Does nothing until a load with this collection type has finished, as its holder does not exist
  // before that.
  AddressablesAssetManager::ReleaseLoadedTargetAssets<T>(asset);
}

}  // namespace VelkGames::Systems::AddressableSystem
