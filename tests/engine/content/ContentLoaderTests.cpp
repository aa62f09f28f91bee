/*
 * Drives a ContentLoader through loads, shared references, failures, labels, chains and scenes. A
 * load returns a handle straight away, and the handle completes when the test's own thread calls
 * Pump or WaitForCompletion. HoldWork(true) keeps the work from finishing, which lets a test look
 * at a load in flight without a race, and it must be undone before waiting. Each key counts the
 * loads that hold it, and the asset is dropped when the count reaches zero. Scene loads also need
 * the SceneManager to be advanced.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "tests/engine/content/ContentFixture.h"

namespace content_loader_tests {
namespace {

using eng::ContentHandle;
using eng::ContentLoader;
using eng::OperationStatus;

// GoogleTest makes a new object of this class for each test, so no loaded key, count or known
// failure carries over from one test to the next.
class ContentLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content_fixture::WriteContent(root());
    // Open answers with an error text, so an empty string means success. A failure here keeps the
    // test body from running.
    ASSERT_EQ(loader.Open(root()), "");
  }
  // A subfolder, so that outside.json, written beside it, still falls inside the temporary folder.
  std::filesystem::path root() const { return folder.path() / "content"; }
  // Waits for an operation to end, in success or failure, and hands the same handle back so that a
  // load can be wrapped in place. A wait that does not finish is recorded and the test goes on.
  ContentHandle Loaded(ContentHandle op) {
    EXPECT_TRUE(loader.WaitForCompletion(op));
    return op;
  }

  test_support::TempFolder folder;
  // Declared after the folder, so it is destroyed before the folder is.
  ContentLoader loader;
};

TEST_F(ContentLoaderTest, EveryKindLoadsByKey) {
  const ContentHandle texture = Loaded(loader.LoadAsset<eng::Texture2D>("pictures/checker"));
  ASSERT_EQ(texture->Status(), OperationStatus::Succeeded) << texture->Error();
  EXPECT_EQ(texture->Result<eng::Texture2D>()->pixels(), content_fixture::Checker().pixels());

  // One key gives a texture or a sprite, by the type asked for; the sprite must point at the very
  // texture already loaded.
  const ContentHandle sprite = Loaded(loader.LoadAsset<eng::Sprite>("pictures/checker"));
  ASSERT_TRUE(sprite->Result<eng::Sprite>());
  EXPECT_EQ(sprite->Result<eng::Sprite>()->texture, texture->Result<eng::Texture2D>()) << "one texture, shared";

  const ContentHandle sound = Loaded(loader.LoadAsset<eng::AudioClip>("sounds/tone"));
  ASSERT_TRUE(sound->Result<eng::AudioClip>()) << sound->Error();
  EXPECT_EQ(sound->Result<eng::AudioClip>()->frequency(), 8000);
  EXPECT_EQ(sound->Result<eng::AudioClip>()->name(), "tone");

  const ContentHandle board = Loaded(loader.LoadAsset<eng::TextAsset>("boards/first"));
  ASSERT_TRUE(board->Result<eng::TextAsset>()) << board->Error();
  EXPECT_EQ(board->Result<eng::TextAsset>()->text, R"({"plates": []})");

  const ContentHandle atlas = Loaded(loader.LoadAsset<eng::SpriteAtlas>("icons"));
  ASSERT_TRUE(atlas->Result<eng::SpriteAtlas>()) << atlas->Error();
  const eng::SpriteRef right = atlas->Result<eng::SpriteAtlas>()->GetSprite("right");
  ASSERT_TRUE(right);
  EXPECT_EQ(right->rect, eng::Rect(2, 0, 2, 2));
  EXPECT_EQ(right->pivot, eng::Vector2(0, 0));
  // No pivot was given for this one, so it gets the middle of its 2x2 rectangle.
  EXPECT_EQ(atlas->Result<eng::SpriteAtlas>()->GetSprite("left")->pivot, eng::Vector2(1, 1));
  EXPECT_EQ(atlas->Result<eng::SpriteAtlas>()->GetSprite("none"), nullptr);

  const ContentHandle material = Loaded(loader.LoadAsset<eng::Material>("materials/board"));
  ASSERT_TRUE(material->Result<eng::Material>()) << material->Error();
  // The file's colour is #336699; its green is 0x66, or 102 of 255, which is 0.4.
  EXPECT_NEAR(material->Result<eng::Material>()->color.g, 0.4f, 1e-3f);
  EXPECT_EQ(material->Result<eng::Material>()->mainTexture->width(), 4);
}

TEST_F(ContentLoaderTest, AKeyLoadedTwiceIsLoadedOnceAndKeptUntilBothAreReleased) {
  // Held, so that the second request surely comes while the first is still in flight and has to
  // join it.
  loader.HoldWork(true);
  const ContentHandle first = loader.LoadAsset<eng::Texture2D>("pictures/checker");
  const ContentHandle second = loader.LoadAsset<eng::Texture2D>("pictures/checker");
  EXPECT_EQ(loader.ReferenceCount("pictures/checker"), 2);
  loader.HoldWork(false);
  Loaded(first);
  Loaded(second);
  EXPECT_EQ(first->Result<eng::Texture2D>(), second->Result<eng::Texture2D>());
  // A load of a loaded key is done at once, in the same frame.
  const ContentHandle third = loader.LoadAsset<eng::Texture2D>("pictures/checker");
  EXPECT_TRUE(third->IsDone());
  EXPECT_EQ(third->Result<eng::Texture2D>(), first->Result<eng::Texture2D>());
  loader.Release(first);
  loader.Release(first);  // a second release of one handle gives nothing back twice
  EXPECT_FALSE(first->IsValid());
  EXPECT_EQ(first->Result<eng::Texture2D>(), nullptr);
  // Three handles were taken and one was given back, so two remain. Had the repeated release
  // counted, this would be 1, and the texture could go while a handle still used it.
  EXPECT_EQ(loader.ReferenceCount("pictures/checker"), 2);
  loader.Release(second);
  loader.Release(third);
  EXPECT_EQ(loader.ReferenceCount("pictures/checker"), 0);
  EXPECT_EQ(loader.LoadedAssetCount(), 0u);
}

TEST_F(ContentLoaderTest, FailuresNameTheKeyAndWhatIsWrong) {
  struct Case {
    const char* key;
    // The type is a run-time value here, so the cases go through the LoadAsset overload that takes
    // one, and the result is read as an erased pointer.
    std::type_index type;
    std::vector<const char*> said;
  };
  // Each case lists fragments that must all appear in the error, so the wording around them is
  // free to change. The last two entries are in order but asked for wrongly: audio as a texture,
  // and a scene through LoadAsset.
  const std::vector<Case> cases{
      {"nothing/here", typeid(eng::Texture2D), {"'nothing/here'", "not in the content catalogue"}},
      {"broken/missing", typeid(eng::Texture2D), {"'broken/missing'", "pictures/nothing-here.png", "missing"}},
      {"broken/damaged", typeid(eng::Texture2D), {"'broken/damaged'", "pictures/damaged.png", "damaged", "PNG"}},
      {"broken/outside", typeid(eng::TextAsset), {"'broken/outside'", "leads outside the content folder"}},
      {"sounds/tone", typeid(eng::Texture2D), {"'sounds/tone'", "of type audio, not a texture"}},
      {"scenes/extra", typeid(void), {"'scenes/extra'", "not an asset"}},
  };
  for (const Case& c : cases) {
    const ContentHandle op = loader.LoadAsset(c.key, c.type);
    ASSERT_TRUE(loader.WaitForCompletion(op)) << c.key;
    EXPECT_EQ(op->Status(), OperationStatus::Failed) << c.key;
    EXPECT_EQ(op->ErasedResult(), nullptr) << c.key;
    for (const char* part : c.said) EXPECT_NE(op->Error().find(part), std::string::npos) << op->Error();
    EXPECT_EQ(loader.ReferenceCount(c.key), 0) << "a failed load keeps nothing: " << c.key;
  }
}

TEST_F(ContentLoaderTest, AFileThatFailedFailsAgainAtOnceAndIsLoggedOnce) {
  int logged = 0;
  // The listener refers to the local counter, so it has to be removed before the counter goes out
  // of scope.
  const int listener = eng::Log::AddListener([&](eng::LogType type, const std::string& text) {
    if (type == eng::LogType::Error && text.find("'broken/damaged'") != std::string::npos) ++logged;
  });
  eng::Log::SetConsoleOutput(false);
  eng::Log::SetFilterLogType(eng::LogType::Log);
  std::vector<ContentHandle> loads;
  // All three are asked for before the first wait, so they can share one failed attempt; the
  // fourth load below comes once the failure is known.
  for (int i = 0; i < 3; ++i) loads.push_back(loader.LoadAsset<eng::Texture2D>("broken/damaged"));
  for (const ContentHandle& op : loads) Loaded(op);
  const ContentHandle again = loader.LoadAsset<eng::Texture2D>("broken/damaged");
  EXPECT_TRUE(again->IsDone()) << "known to fail, it fails at once";
  EXPECT_EQ(again->Error(), loads[0]->Error());
  EXPECT_EQ(logged, 1);
  // Opened again (the files may have been mended), the key is tried afresh.
  ASSERT_EQ(loader.Open(root()), "");
  Loaded(loader.LoadAsset<eng::Texture2D>("broken/damaged"));
  // One error for the attempt before the second Open and one for the attempt after it.
  EXPECT_EQ(logged, 2);
  eng::Log::RemoveListener(listener);
  eng::Log::SetConsoleOutput(true);
}

TEST_F(ContentLoaderTest, LabelsLoadEveryAssetTheyNameAndOneFailureFailsTheLot) {
  // Two entries carry this label, the checker and the photo. The handle is not released in this
  // test, and the photo's count further down relies on that.
  const ContentHandle pictures = Loaded(loader.LoadAssets({"pictures"}, eng::MergeMode::Union, typeid(eng::Texture2D)));
  ASSERT_EQ(pictures->Status(), OperationStatus::Succeeded) << pictures->Error();
  EXPECT_EQ(pictures->Results<eng::Texture2D>().size(), 2u);
  // "ui" holds a texture, a sound and an atlas; asked for sounds, only the sound comes.
  const ContentHandle sounds = Loaded(loader.LoadAssets({"ui"}, eng::MergeMode::Union, typeid(eng::AudioClip)));
  EXPECT_EQ(sounds->Results<eng::AudioClip>().size(), 1u);
  // The untyped count is 1 too, so the texture and the atlas were left out of the load and not
  // merely hidden by the typed view.
  EXPECT_EQ(sounds->ResultCount(), 1u);

  // Keys are accepted in the same list as labels. The photo is good, but the damaged picture fails
  // the group, so the group gives the photo back and offers no results.
  const ContentHandle mixed =
      Loaded(loader.LoadAssets({"pictures/photo", "broken/damaged"}, eng::MergeMode::Union, typeid(eng::Texture2D)));
  EXPECT_EQ(mixed->Status(), OperationStatus::Failed);
  EXPECT_NE(mixed->Error().find("'broken/damaged'"), std::string::npos) << mixed->Error();
  EXPECT_EQ(mixed->ResultCount(), 0u);
  EXPECT_EQ(loader.ReferenceCount("pictures/photo"), 1) << "only the first load still holds the photo";

  // No wait is needed: a name that matches nothing fails within the call.
  const ContentHandle none = loader.LoadAssets({"no-such-label"}, eng::MergeMode::Union, typeid(void));
  EXPECT_TRUE(none->IsDone());
  EXPECT_NE(none->Error().find("'no-such-label'"), std::string::npos);
}

TEST_F(ContentLoaderTest, LocationsResolveAtOnceAndLoadLater) {
  const ContentHandle found = loader.LoadLocations({"pictures"}, eng::MergeMode::Union, eng::ContentType::Texture);
  ASSERT_TRUE(found->IsDone());
  ASSERT_EQ(found->Locations().size(), 2u);
  EXPECT_EQ(found->Locations()[0].key, "pictures/checker");
  const ContentHandle loaded = Loaded(loader.LoadAssets(found->Locations(), typeid(eng::Texture2D)));
  EXPECT_EQ(loaded->Results<eng::Texture2D>().size(), 2u);
  // Unlike LoadAssets, a lookup that finds nothing succeeds with an empty list.
  const ContentHandle nothing = loader.LoadLocations({"nothing"}, eng::MergeMode::Union);
  EXPECT_EQ(nothing->Status(), OperationStatus::Succeeded);
  EXPECT_TRUE(nothing->Locations().empty());
}

TEST_F(ContentLoaderTest, WorkIsReadOffTheMainThreadAndHandedBackOnIt) {
  loader.HoldWork(true);
  const ContentHandle op = loader.LoadAsset<eng::AudioClip>("sounds/tone");
  // Starts as the id of no thread, so the comparison below also fails if the callback does not
  // run.
  std::thread::id calledOn;
  op->OnCompleted([&](const eng::ContentOperation&) { calledOn = std::this_thread::get_id(); });
  loader.Pump();
  EXPECT_FALSE(op->IsDone()) << "held work is not done";
  EXPECT_EQ(loader.OperationsInFlight(), 1u);
  EXPECT_LT(op->PercentComplete(), 1.0f);
  loader.HoldWork(false);
  // The callback has to run inside this wait, on the thread that waits.
  ASSERT_TRUE(loader.WaitForCompletion(op));
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_EQ(op->PercentComplete(), 1.0f);
  EXPECT_EQ(loader.OperationsInFlight(), 0u);
}

TEST_F(ContentLoaderTest, AHandleReleasedInFlightNeverCompletesAndKeepsNothing) {
  loader.HoldWork(true);
  const ContentHandle op = loader.LoadAsset<eng::Texture2D>("pictures/checker");
  bool called = false;
  op->OnCompleted([&](const eng::ContentOperation&) { called = true; });
  loader.Release(op);
  loader.HoldWork(false);
  // Loading another key to its end gives the released work a chance to come through, so a late
  // completion of the checker would show here.
  const ContentHandle later = Loaded(loader.LoadAsset<eng::Texture2D>("pictures/photo"));
  loader.Pump();
  EXPECT_FALSE(called);
  EXPECT_EQ(loader.ReferenceCount("pictures/checker"), 0);
  EXPECT_EQ(loader.LoadedAssetCount(), 1u);
}

TEST_F(ContentLoaderTest, ReleaseAllGivesEverythingBack) {
  const ContentHandle a = Loaded(loader.LoadAsset<eng::Texture2D>("pictures/checker"));
  const ContentHandle b = Loaded(loader.LoadAssets({"sounds"}, eng::MergeMode::Union, typeid(void)));
  // The base is already done, so the function runs within the call. It hands on the base's own
  // pointer together with the type it is to be read as.
  const ContentHandle c = loader.Chain(a, [](const eng::ContentOperation& base) {
    return ContentLoader::ChainResult{base.ErasedResult(), typeid(eng::Texture2D), {}};
  });
  EXPECT_TRUE(c->IsDone());
  EXPECT_EQ(c->Result<eng::Texture2D>(), a->Result<eng::Texture2D>());
  // Covers a single load, a group and a chain, with their handles still held here: the handle
  // objects live on but are no longer valid.
  loader.ReleaseAll();
  for (const ContentHandle& op : {a, b, c}) EXPECT_FALSE(op->IsValid());
  EXPECT_EQ(loader.LoadedAssetCount(), 0u);
}

TEST_F(ContentLoaderTest, AChainWaitsForItsDependencyAndReleasesIt) {
  loader.HoldWork(true);
  const ContentHandle base = loader.LoadAsset<eng::TextAsset>("boards/first");
  // The function waits until the base is done, so the text can be read here. Its result must later
  // be read as the type named beside the pointer.
  const ContentHandle chained = loader.Chain(base, [](const eng::ContentOperation& done) {
    auto length = std::make_shared<const std::size_t>(done.Result<eng::TextAsset>()->text.size());
    return ContentLoader::ChainResult{length, typeid(std::size_t), {}};
  });
  EXPECT_FALSE(chained->IsDone());
  loader.HoldWork(false);
  ASSERT_TRUE(loader.WaitForCompletion(chained));
  ASSERT_TRUE(chained->Result<std::size_t>());
  // The text {"plates": []} is 14 characters long.
  EXPECT_EQ(*chained->Result<std::size_t>(), 14u);
  // The chain took over the hold on its base, so this one release gives back both, and the base is
  // not released separately.
  loader.Release(chained);
  EXPECT_FALSE(base->IsValid());
  EXPECT_EQ(loader.ReferenceCount("boards/first"), 0);

  // The dependency fails and its error becomes the chain's. There is no function to run here, only
  // a failure to pass on.
  const ContentHandle failing = Loaded(loader.Chain(loader.LoadAsset<eng::Texture2D>("broken/missing"), nullptr));
  EXPECT_EQ(failing->Status(), OperationStatus::Failed);
  EXPECT_NE(failing->Error().find("'broken/missing'"), std::string::npos);
}

TEST_F(ContentLoaderTest, ScenesLoadByKeyThroughTheSceneManager) {
  eng::SceneManager scenes;
  // The catalogue entry says just Extra, which has to match the last part of this path.
  scenes.AddToBuild("Scenes/Extra", [](eng::Scene&) {});
  scenes.SetAsyncFrames(2);
  const ContentHandle load = loader.LoadScene("scenes/extra", scenes, eng::LoadSceneMode::Additive);
  EXPECT_FALSE(loader.WaitForCompletion(load)) << "a scene moves on with frames only";
  int frames = 0;
  // Each turn is one frame: the manager moves the scene on, then Pump lets the loader take notice.
  // The limit ends the loop if the load does not complete. The counter runs on into the unload
  // loop, hence the limit of 20 there.
  while (!load->IsDone() && frames++ < 10) {
    scenes.AdvanceOperations();
    loader.Pump();
  }
  ASSERT_EQ(load->Status(), OperationStatus::Succeeded) << load->Error();
  ASSERT_TRUE(load->Scene());
  EXPECT_EQ(load->Scene().get()->path(), "Scenes/Extra");
  EXPECT_EQ(scenes.GetActiveScene(), load->Scene().get());

  const ContentHandle unload = loader.UnloadScene(load, scenes);
  while (!unload->IsDone() && frames++ < 20) {
    scenes.AdvanceOperations();
    loader.Pump();
  }
  EXPECT_EQ(unload->Status(), OperationStatus::Succeeded);
  EXPECT_EQ(scenes.sceneCount(), 0);
  EXPECT_FALSE(load->IsValid()) << "the load's handle is released with the scene";

  // Both refusals below are read without a wait: this key is a texture, and the later one names a
  // scene that the empty manager was not given.
  const ContentHandle notScene = loader.LoadScene("pictures/checker", scenes, eng::LoadSceneMode::Additive);
  EXPECT_NE(notScene->Error().find("not a scene"), std::string::npos);
  eng::SceneManager empty;
  const ContentHandle notBuilt = loader.LoadScene("scenes/extra", empty, eng::LoadSceneMode::Additive);
  EXPECT_NE(notBuilt->Error().find("not in the build"), std::string::npos);
}

}  // namespace
}  // namespace content_loader_tests
