/*
 * Loads atlases, materials, textures, sounds and template components through the addressable
 * system, and checks what is delivered, when, and how long it stays referenced. A load starts from
 * a reference or a list of keys and hands its result to a callback. Tests hold the loader's work
 * to keep operations in flight, then let it go and run frames until the callbacks have come.
 * Finished loads are kept in one holder per reference or key type, shared through static access,
 * and the release tests compare these holders with the loader's reference counts.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/content/TemplateLibrary.h"
#include "engine/platform/AssetCache.h"
#include "tests/game/assets/AddressablesTestSupport.h"

namespace addressables_asset_tests {
namespace {

using namespace addressables_test;
using VelkGames::Systems::AddressableSystem::AssetReferanceAsyncOperationHandleDictionaryHolder;
using VelkGames::Systems::AddressableSystem::ListAssetReferanceAsyncOperationHandleDictionaryHolder;
using VelkGames::Systems::AddressableSystem::AssetReferenceTypes::AssetReferenceAtlas;
using VelkGames::Systems::AddressableSystem::AssetReferenceTypes::AssetReferenceMaterial;
using VelkGames::Systems::AddressableSystem::AssetReferenceTypes::ComponentReference;
using Keys = std::vector<std::string>;

class Marker final : public eng::Component {
 public:
  // Starts at a value other than the 42 set by the template, so the test can tell whether the
  // template's set-up ran.
  int number = 7;
};

TEST_F(AddressablesTest, AReferenceLoadReportsProgressOncePerFrameAndKeepsItsHandle) {
  AssetReferenceAtlas icons("icons");
  // With the work held the load cannot finish, which leaves whole frames in which to count
  // progress reports.
  loader().HoldWork(true);
  std::shared_ptr<const eng::SpriteAtlas> atlas;
  int calls = 0;
  std::vector<float> reported;
  system->LoadAssetAsync<AssetReferenceAtlas, eng::SpriteAtlas>(
      icons, [&](std::shared_ptr<const eng::SpriteAtlas> a) { atlas = a, ++calls; },
      [&](float value) { reported.push_back(value); });
  EXPECT_EQ(AssetManager::CurrentOperations().size(), 1u);
  // Reports may already have been made when the load started, so the frames are counted from here.
  const std::size_t before = reported.size();
  engine.RunFrames(4);
  EXPECT_EQ(reported.size(), before + 4) << "one report a frame";
  loader().HoldWork(false);
  ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->spriteCount(), 2);
  // Progress may stand still but must not go back, and the next check keeps it between 0 and 1.
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
  for (float value : reported) EXPECT_TRUE(value >= 0 && value <= 1) << value;
  EXPECT_TRUE(AssetManager::CurrentOperations().empty());
  ASSERT_TRUE(AssetReferanceAsyncOperationHandleDictionaryHolder<AssetReferenceAtlas>::HasInstance());
  // The holder is asked by the address of the reference, so the same object used for the load has
  // to be passed.
  EXPECT_TRUE(AssetReferanceAsyncOperationHandleDictionaryHolder<AssetReferenceAtlas>::Instance().Contains(&icons));
  // A few more frames would reveal a callback that is made twice.
  engine.RunFrames(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(AddressablesTest, ALoadDoneWhenStartedCompletesAtOnceWithoutProgress) {
  // Loaded through the loader itself and waited for, so the asset is ready before the system is
  // asked for it.
  const eng::ContentHandle warm = loader().LoadAsset<eng::Material>("materials/board");
  ASSERT_TRUE(loader().WaitForCompletion(warm));
  AssetReferenceMaterial board("materials/board");
  std::shared_ptr<const eng::Material> material;
  int reports = 0;
  system->LoadAssetAsync<AssetReferenceMaterial, eng::Material>(
      board, [&](std::shared_ptr<const eng::Material> m) { material = m; }, [&](float) { ++reports; });
  // No frame has run since the call, so the callback must have been made inside LoadAssetAsync.
  ASSERT_TRUE(material) << "delivered in the same frame";
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(material->mainTexture->width(), 4);
}

TEST_F(AddressablesTest, AReferenceOfTheWrongTypeIsRefusedAndNothingStarts) {
  AssetReferenceMaterial board("materials/board");
  // The extra parentheses keep the macro from splitting its argument at the comma between the
  // template arguments. The cast to the requested reference type throws before any load begins.
  EXPECT_THROW((system->LoadAssetAsync<AssetReferenceAtlas, eng::SpriteAtlas>(board, nullptr)), std::bad_cast);
  EXPECT_TRUE(AssetManager::CurrentOperations().empty());
  // A count of 0 shows that the refused call did not take hold of the material either.
  EXPECT_EQ(loader().ReferenceCount("materials/board"), 0);
}

TEST_F(AddressablesTest, HoldersAreMadeInTheOrderTheirFirstLoadsComplete) {
  loader().HoldWork(true);
  AssetReferenceAtlas icons("icons");
  int done = 0;
  // Started first but held back, so its holder can only be made after the one for the locations.
  system->LoadAssetAsync<AssetReferenceAtlas, eng::SpriteAtlas>(icons, [&](auto) { ++done; });
  // Resolving locations is done at once, so its holder comes first.
  system->LoadResourceLocationsAsync<Keys>(Keys{"pictures"}, [&](auto) { ++done; }, eng::MergeMode::Union,
                                           typeid(eng::Texture2D));
  // Only the location request has finished; the atlas is still waiting for the loader.
  EXPECT_EQ(done, 1);
  loader().HoldWork(false);
  ASSERT_TRUE(RunUntil([&] { return done == 2; }));
  // Holders for key lists and holders for references are listed separately, and each list has
  // gained one entry.
  ASSERT_EQ(AssetManager::OperationHolderDictionaryListIEnumarable().size(), 1u);
  EXPECT_EQ(AssetManager::OperationHolderDictionaryListIEnumarable()[0],
            &ListAssetReferanceAsyncOperationHandleDictionaryHolder<Keys>::Instance());
  ASSERT_EQ(AssetManager::OperationHolderDictionaryListAssetReferance().size(), 1u);
  EXPECT_EQ(AssetManager::OperationHolderDictionaryListAssetReferance()[0],
            &AssetReferanceAsyncOperationHandleDictionaryHolder<AssetReferenceAtlas>::Instance());
}

TEST_F(AddressablesTest, KeysLocationsAndTheirAssetsLoadAsLists) {
  std::vector<eng::ResourceLocation> locations;
  system->LoadResourceLocationsAsync<Keys>(Keys{"pictures"}, [&](auto found) { locations = found; },
                                           eng::MergeMode::Union, typeid(eng::Texture2D));
  // Checked without running a frame, as the lookup completes inside the call. The next load needs
  // this list filled.
  ASSERT_EQ(locations.size(), 2u);
  std::vector<std::shared_ptr<const eng::Texture2D>> fromLocations, fromKeys;
  system->LoadAssetsFromLocationsAsync<std::vector<eng::ResourceLocation>, eng::Texture2D>(
      locations, [&](auto list) { fromLocations = list; });
  // Union takes the assets of either key, and the requested type then filters them: the photo
  // stays and the sound is left out.
  system->LoadAssetAsync<Keys, eng::Texture2D>(Keys{"pictures/photo", "sounds"}, [&](auto list) { fromKeys = list; },
                                               eng::MergeMode::Union);
  ASSERT_TRUE(RunUntil([&] { return !fromLocations.empty() && !fromKeys.empty(); }));
  EXPECT_EQ(fromLocations.size(), 2u);
  EXPECT_EQ(fromKeys.size(), 1u) << "the sound is not a texture";
  // Comparing the shared pointers compares the objects themselves, so both routes must have
  // delivered the same texture, not two equal copies.
  EXPECT_EQ(fromKeys[0], fromLocations[1]) << "one photo, loaded once";
}

TEST_F(AddressablesTest, AFailedLoadDeliversNothingAndStillEnds) {
  AssetReferenceAtlas missing("no/such/atlas");
  bool called = false;
  // Starts with a real atlas, so a null afterwards proves that the callback delivered it.
  std::shared_ptr<const eng::SpriteAtlas> atlas = std::make_shared<eng::SpriteAtlas>("stale", nullptr,
                                                                                     std::vector<eng::SpriteRef>{});
  system->LoadAssetAsync<AssetReferenceAtlas, eng::SpriteAtlas>(missing, [&](auto a) { atlas = a, called = true; });
  // The failure is known at once, so the callback comes before any frame is run. Callers must
  // therefore expect a null result.
  ASSERT_TRUE(called);
  EXPECT_EQ(atlas, nullptr);
  EXPECT_TRUE(AssetManager::CurrentOperations().empty());
  EXPECT_TRUE(log.HasPrefix(eng::LogType::Error, "Content key 'no/such/atlas' is not in the content catalogue"));
}

TEST_F(AddressablesTest, ReleasingOneReferenceOrEverythingGivesTheAssetsBack) {
  AssetReferenceAtlas icons("icons");
  AssetReferenceMaterial board("materials/board");
  int done = 0;
  system->LoadAssetAsync<AssetReferenceAtlas, eng::SpriteAtlas>(icons, [&](auto) { ++done; });
  system->LoadAssetAsync<AssetReferenceMaterial, eng::Material>(board, [&](auto) { ++done; });
  // A list of keys is kept in a different holder from the two references, so releasing everything
  // has to reach both kinds.
  system->LoadAssetAsync<Keys, eng::AudioClip>(Keys{"sounds"}, [&](auto) { ++done; }, eng::MergeMode::Union);
  ASSERT_TRUE(RunUntil([&] { return done == 3; }));
  EXPECT_EQ(loader().ReferenceCount("icons"), 1);

  // Releasing one reference clears its handle, gives its count back to the loader and removes it
  // from the holder.
  system->ReleaseLoadedTargetAsset(icons);
  EXPECT_FALSE(icons.IsValid());
  EXPECT_EQ(loader().ReferenceCount("icons"), 0);
  EXPECT_FALSE(AssetReferanceAsyncOperationHandleDictionaryHolder<AssetReferenceAtlas>::Instance().Contains(&icons));
  system->ReleaseLoadedTargetAsset(icons);  // not kept any more: nothing happens

  // Owned by the cache alone, this entry shows when the engine's own clean-up has run.
  eng::AssetCache::Put<int>("unused", std::make_shared<int>(3));
  // By now the atlas is gone already; the material and the sounds are what is left to give back.
  system->ReleaseAllLoadedAssets();
  EXPECT_EQ(loader().ReferenceCount("materials/board"), 0);
  EXPECT_EQ(loader().ReferenceCount("sounds/tone"), 0);
  EXPECT_EQ(ListAssetReferanceAsyncOperationHandleDictionaryHolder<Keys>::Instance().Count(), 0u);
  // One holder is for atlases and one for materials. Releasing empties them but does not take them
  // off the list.
  EXPECT_EQ(AssetManager::OperationHolderDictionaryListAssetReferance().size(), 2u) << "the holders stay, empty";
  EXPECT_TRUE(eng::AssetCache::Contains("unused")) << "the engine's clean-up comes a frame later";
  engine.RunFrames(2);
  EXPECT_FALSE(eng::AssetCache::Contains("unused"));
}

// The clean-up must not depend on there being a handle to release.
TEST_F(AddressablesTest, ReleasingEverythingWithNothingLoadedStillCleansUpAFrameLater) {
  eng::AssetCache::Put<int>("unused", std::make_shared<int>(3));
  system->ReleaseAllLoadedAssets();
  EXPECT_TRUE(eng::AssetCache::Contains("unused"));
  engine.RunFrames(2);
  EXPECT_FALSE(eng::AssetCache::Contains("unused"));
}

TEST_F(AddressablesTest, WaitingForAssetsCallsBackOnlyAfterEveryLoadInFlight) {
  loader().HoldWork(true);
  int loaded = 0;
  system->LoadAssetAsync<Keys, eng::Texture2D>(Keys{"pictures/checker"}, [&](auto) { ++loaded; }, eng::MergeMode::Union);
  system->LoadAssetAsync<Keys, eng::AudioClip>(Keys{"sounds/tone"}, [&](auto) { ++loaded; }, eng::MergeMode::Union);
  // -1 stands for "not called yet", since 0 would be a possible number of finished loads.
  int loadedWhenCalled = -1;
  // The callback copies the count at the moment it runs, so a call that came too early would be
  // caught even if both loads finished later.
  eng::RoutineScheduler::Run(AssetManager::WaitTillAllCurrentOperationsFinish([&] { loadedWhenCalled = loaded; }));
  // Both loads are still held, so frames passing must not be enough to end the wait.
  engine.RunFrames(3);
  EXPECT_EQ(loadedWhenCalled, -1);
  loader().HoldWork(false);
  ASSERT_TRUE(RunUntil([&] { return loadedWhenCalled >= 0; }));
  EXPECT_EQ(loadedWhenCalled, 2);
}

TEST_F(AddressablesTest, ASecondLoadOfAKeptCollectionIsDeliveredAndLetGo) {
  int done = 0;
  // Both rounds ask for the same key, and each delivers a list of one clip, so the sum reaches 2
  // only if both callbacks were made.
  for (int i = 0; i < 2; ++i)
    system->LoadAssetAsync<Keys, eng::AudioClip>(Keys{"sounds"}, [&](auto list) { done += int(list.size()); },
                                                 eng::MergeMode::Union);
  ASSERT_TRUE(RunUntil([&] { return done == 2; }));
  // The first load stays in the holder. The second is handed to its caller and then released,
  // which leaves a single reference on the sound.
  EXPECT_EQ(ListAssetReferanceAsyncOperationHandleDictionaryHolder<Keys>::Instance().Count(), 1u);
  EXPECT_EQ(loader().ReferenceCount("sounds/tone"), 1) << "only the kept load holds it";
  EXPECT_TRUE(log.HasPrefix(eng::LogType::Warning, "The assets of 'sounds' are loaded already"));
}

TEST_F(AddressablesTest, AComponentReferenceGivesTheTemplatesComponent) {
  // The template must be registered before the load, because the component is taken from an object
  // built with it.
  eng::TemplateLibrary::Register("Marker", eng::Prefab{"Marker", [](eng::GameObject& root) {
                                                         root.AddComponent<Marker>()->number = 42;
                                                       }});
  ComponentReference<Marker> reference("templates/marker");
  std::shared_ptr<const Marker> marker;
  system->LoadAssetAsync<ComponentReference<Marker>, Marker>(reference, [&](auto m) { marker = m; });
  ASSERT_TRUE(RunUntil([&] { return marker != nullptr; }));
  EXPECT_EQ(marker->number, 42);
  // The component belongs to an inactive stored object that serves as the template's copy, not to
  // one living in the scene.
  EXPECT_FALSE(marker->gameObject()->activeSelf()) << "the stored copy never wakes";
  EXPECT_TRUE(reference.ValidateAsset(marker->gameObject()));
  // A path is refused, even one that names a prefab; the object passes because it carries the
  // component.
  EXPECT_FALSE(reference.ValidateAsset("Assets/Marker.prefab"));
  // This reference does not keep the object alive, so it can show afterwards whether the object
  // was destroyed.
  const eng::Ref<eng::GameObject> stored(marker->gameObject());
  // The test gives up its own share first, so the release below is what decides the object's fate.
  marker.reset();
  reference.ReleaseAsset();
  // The object is checked only after a frame has run, which leaves room for a destruction that is
  // not immediate.
  engine.RunFrames(1);
  EXPECT_EQ(stored.get(), nullptr) << "released, the stored copy goes";
  EXPECT_EQ(loader().ReferenceCount("templates/marker"), 0);

  ComponentReference<Marker> unregistered("templates/none");
  bool called = false;
  // The flag becomes true only for a null result, so this waits for a callback that reports the
  // failure, not for just any callback.
  system->LoadAssetAsync<ComponentReference<Marker>, Marker>(unregistered, [&](auto m) { called = !m; });
  ASSERT_TRUE(RunUntil([&] { return called; }));
}

}  // namespace
}  // namespace addressables_asset_tests
