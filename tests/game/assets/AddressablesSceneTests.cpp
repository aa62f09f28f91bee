/*
 * Loads and unloads scenes by key and checks each result against two views that must agree: the
 * record of keys held by the scene manager and the engine's own scenes, where key "scene/A" stands
 * for path "Scenes/A". Each test starts a task, steps frames with RunUntil until it completes,
 * then compares. Calls that have nothing to do are expected to complete without a frame being run.
 * The closing tests cover waiting, where scene work ends the task and asset work triggers the
 * callback.
 */
#include <gtest/gtest.h>

#include "tests/game/assets/AddressablesTestSupport.h"

namespace addressables_scene_tests {
namespace {

using namespace addressables_test;

TEST_F(AddressablesTest, AKeyLoadingOrLoadedIsNotLoadedAgain) {
  eng::Task<eng::SceneInstance> first = system->LoadSceneAsync("scene/A", SceneMode::Additive);
  // No frame has run since the first request, so this one meets a load still in flight: the key is
  // refused from the moment it is asked for, not only once its scene is there.
  eng::Task<eng::SceneInstance> second = system->LoadSceneAsync("scene/A", SceneMode::Additive);
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_FALSE(second.Result().value_or(eng::SceneInstance{})) << "the second load yields an empty scene";
  EXPECT_TRUE(log.Has(eng::LogType::Warning, "Tried to load, loaded scene!"));
  ASSERT_TRUE(RunUntil([&] { return first.IsCompleted(); }));
  ASSERT_TRUE(first.Result().value_or(eng::SceneInstance{}));
  EXPECT_EQ(first.Result()->get()->path(), "Scenes/A");
  EXPECT_EQ(engine.Scenes().GetActiveScene(), first.Result()->get());
  // Without this, the warning left by the second request would satisfy the check after the third.
  log.Clear();
  eng::Task<eng::SceneInstance> third = system->LoadSceneAsync("scene/A", SceneMode::Additive);
  EXPECT_TRUE(log.Has(eng::LogType::Warning, "Tried to load, loaded scene!"));
  int scenesA = 0;
  // Each matching path adds 1, so a duplicate load would give 2 here.
  for (int i = 0; i < engine.Scenes().sceneCount(); ++i) scenesA += engine.Scenes().GetSceneAt(i)->path() == "Scenes/A";
  EXPECT_EQ(scenesA, 1);
}

TEST_F(AddressablesTest, TheLastRecordedSceneIsNeverUnloadedByKey) {
  auto a = system->LoadSceneAsync("scene/A", SceneMode::Single);
  ASSERT_TRUE(RunUntil([&] { return a.IsCompleted(); }));
  auto b = system->LoadSceneAsync("scene/B", SceneMode::Additive);
  ASSERT_TRUE(RunUntil([&] { return b.IsCompleted(); }));
  auto unloadA = system->UnloadSceneAsync("scene/A");
  ASSERT_TRUE(RunUntil([&] { return unloadA.IsCompleted(); }));
  EXPECT_EQ(RecordedKeys(), std::vector<std::string>{"scene/B"});
  EXPECT_EQ(engine.Scenes().GetSceneByPath("Scenes/A"), nullptr);
  // The record now holds B alone, so this completes without a frame and the scene stays.
  auto unloadB = system->UnloadSceneAsync("scene/B");
  EXPECT_TRUE(unloadB.IsCompleted()) << "nothing to do: B is the only one";
  EXPECT_NE(engine.Scenes().GetSceneByPath("Scenes/B"), nullptr);
  auto unknown = system->UnloadSceneAsync("scene/C");
  EXPECT_TRUE(unknown.IsCompleted());
}

TEST_F(AddressablesTest, ASingleLoadLeavesOnlyItselfInTheRecord) {
  for (const char* key : {"scene/A", "scene/B"}) {
    auto load = system->LoadSceneAsync(key, SceneMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }));
  }
  auto single = system->LoadSceneAsync("scene/C", SceneMode::Single);
  ASSERT_TRUE(RunUntil([&] { return single.IsCompleted(); }));
  EXPECT_EQ(RecordedKeys(), std::vector<std::string>{"scene/C"});
  EXPECT_EQ(engine.Scenes().GetSceneByPath("Scenes/A"), nullptr);
}

TEST_F(AddressablesTest, UnloadingAllButOneKeepsTheLastAndReportsItsShareEachFrame) {
  // Each load finishes before the next begins, which fixes the record's order as A, B, C and makes
  // C the one that is kept.
  for (const char* key : {"scene/A", "scene/B", "scene/C"}) {
    auto load = system->LoadSceneAsync(key, SceneMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }));
  }
  std::vector<float> reported;
  auto unload = system->UnloadAllAddtiveScenesAsync([&](float value) { reported.push_back(value); });
  ASSERT_TRUE(RunUntil([&] { return unload.IsCompleted(); }));
  EXPECT_EQ(RecordedKeys(), std::vector<std::string>{"scene/C"});
  EXPECT_NE(engine.Scenes().GetSceneByPath("Scenes/C"), nullptr);
  ASSERT_FALSE(reported.empty());
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
  EXPECT_GE(reported.front(), 0.0f);
  // Shares count against the three scenes at the start, so the end is about 0.67 and not 1. It is
  // an upper bound, as the last report may fall short of it.
  EXPECT_LE(reported.back(), 2.0f / 3.0f) << "two of three scenes went";
}

TEST_F(AddressablesTest, AFailedSceneLoadIsLoggedWithItsKeyAndNotRecorded) {
  // Three ways to fail: a catalogued scene whose path is not in the build, a key that names a
  // texture, and a key the catalogue does not have.
  for (const char* key : {"scene/unbuilt", "pictures/checker", "no/such/key"}) {
    auto load = system->LoadSceneAsync(key, SceneMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); })) << key;
    EXPECT_FALSE(load.Result().value_or(eng::SceneInstance{})) << key;
    EXPECT_TRUE(log.Has(eng::LogType::Error, std::string("Failed to load scene at with de addressables key: ") + key))
        << log.Dump();
  }
  EXPECT_TRUE(RecordedKeys().empty());
  EXPECT_EQ(SceneManager::OperationCount(), 0u);
}

TEST_F(AddressablesTest, WaitingForOperationsEndsAtOnceWhenNothingIsInFlight) {
  bool called = false;
  auto wait = system->WaitTillAllCurrentOperationsFinish([&] { called = true; });
  EXPECT_TRUE(wait.IsCompleted());
  EXPECT_TRUE(called) << "no asset load in flight either";
}

TEST_F(AddressablesTest, WaitingForOperationsWaitsForTheScenesAndThenForTheAssets) {
  // Holding the loader's work keeps the texture in flight for as long as the test needs, so the
  // scene is sure to finish first.
  loader().HoldWork(true);
  std::shared_ptr<const eng::Texture2D> texture;
  system->LoadAssetAsync<std::vector<std::string>, eng::Texture2D>(
      {"pictures/checker"}, [&](auto list) { texture = list.empty() ? nullptr : list.front(); }, eng::MergeMode::Union);
  auto load = system->LoadSceneAsync("scene/A", SceneMode::Additive);
  bool called = false;
  auto wait = system->WaitTillAllCurrentOperationsFinish([&] { called = true; });
  EXPECT_FALSE(wait.IsCompleted());
  ASSERT_TRUE(RunUntil([&] { return wait.IsCompleted(); }));
  EXPECT_TRUE(load.IsCompleted());
  // Extra frames give a callback that fires too early the chance to show itself.
  engine.RunFrames(3);
  EXPECT_FALSE(called) << "the texture is still held back";
  loader().HoldWork(false);
  ASSERT_TRUE(RunUntil([&] { return called; }));
  EXPECT_TRUE(texture);
}

}  // namespace
}  // namespace addressables_scene_tests
