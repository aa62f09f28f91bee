// The scene system: the record of loaded scenes and what a load replaces, the loading
// window around loads, the permanent scenes, and the scene events.
#include <gmock/gmock.h>

#include "game/flow/levels/LevelSystem.h"
#include "game/flow/scenes/LoadingWindow.h"
#include "game/flow/scenes/SceneEvents.h"
#include "game/flow/scenes/SceneSystem.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace flow_test {
namespace {

using ::testing::ElementsAre;
using namespace VelkGames::Systems::Scenes;
using namespace VelkGames::Systems::Scenes::Events;

// Notes every scene the engine loads and unloads, by bare name.
class SceneJournal {
 public:
  // The handlers are bound to this object's address from here on, so a test creates the journal
  // after StartScenes to leave the start-up loads out.
  SceneJournal() {
    using VelkGames::Systems::EventSystem::EventManager;
    EventManager::RegisterHandler<SceneLoadedEvent>(this, &SceneJournal::OnLoaded);
    EventManager::RegisterHandler<SceneUnloadedEvent>(this, &SceneJournal::OnUnloaded);
    EventManager::RegisterHandler<GameSceneLoadedEvent>(this, &SceneJournal::OnGameLoaded);
  }
  // A journal is a local of its test and dies before the fixture does. A handler left registered
  // would be called on a dead object by the next scene event.
  ~SceneJournal() {
    using VelkGames::Systems::EventSystem::EventManager;
    EventManager::UnregisterHandler<SceneLoadedEvent>(this, &SceneJournal::OnLoaded);
    EventManager::UnregisterHandler<SceneUnloadedEvent>(this, &SceneJournal::OnUnloaded);
    EventManager::UnregisterHandler<GameSceneLoadedEvent>(this, &SceneJournal::OnGameLoaded);
  }
  // A copy would never have been registered itself, yet its destructor would unregister handlers.
  SceneJournal(const SceneJournal&) = delete;
  SceneJournal& operator=(const SceneJournal&) = delete;

 private:
  static std::string Name(const eng::Scene* scene) { return scene ? eng::Scene::NameFromPath(scene->path()) : "?"; }
  void OnLoaded(const SceneLoadedEvent& e) { Journal().push_back("loaded " + Name(e.Scene())); }
  // The frame number lets a test tell unloads that share a frame from unloads that follow one
  // another.
  void OnUnloaded(const SceneUnloadedEvent& e) {
    Journal().push_back("unloaded " + Name(e.Scene()) + " @" + std::to_string(eng::Time::frameCount()));
  }
  void OnGameLoaded(const GameSceneLoadedEvent& e) { Journal().push_back("game scene loaded " + Name(e.Scene())); }
};

// Runs the real scene system, level system and loading window over small scenes that hold one
// object each.
class SceneSystemTest : public FlowTest {
 protected:
  // The level system gets no catalogue, so the first level asked for at start-up logs an error and
  // loads no scene. That leaves the record of active scenes empty for the test. Permanent scenes
  // are passed in because they are loaded during the frame run here.
  void StartScenes(std::vector<SceneReference> permanent = {}) {
    // The scenes have to be in the build before that frame, or a permanent scene among them would
    // count as unknown.
    for (const char* path : {"Scenes/A.scene", "Scenes/B.scene", "Scenes/C.scene", "Scenes/D.scene", "Scenes/Level.scene"})
      engine.Scenes().AddToBuild(path, [](eng::Scene&) { eng::GameObject::Create("content"); });
    Boot([permanent] {
      eng::GameObject::Create("LevelSystem")->AddComponent<VelkGames::Systems::Levels::LevelSystem>();
      auto* made = eng::GameObject::Create("SceneSystem")->AddComponent<SceneSystem>();
      made->permanentScenes = permanent;
      // Level is the one scene whose load also sends the game scene event.
      made->gameScenes = {SceneReference("Scenes/Level.scene")};
      eng::GameObject::Create("WindowSystem")->AddComponent<WindowSystem>();
      eng::GameObject::Create("Loading")->AddComponent<LoadingWindow>();
    });
    scenes = Velk::FindRegistered<SceneSystem>();
    ASSERT_NE(scenes, nullptr);
    engine.Frame();  // the start step, and the first level asked for (of an empty catalogue)
    window = Velk::GetSystem<WindowSystem>()->Get<LoadingWindow>();
    ASSERT_NE(window, nullptr);
  }

  // Loads a scene and runs frames until its callback ran.
  void LoadAndWait(const std::string& scene, std::int32_t position, LoadingType type = LoadingType::None) {
    // The position is an index into the record of active scenes: entries from there to the end are
    // replaced, and a position at or past the end replaces none. The wait is bounded to 120
    // frames, so a load that never calls back fails the test instead of hanging it.
    bool done = false;
    scenes->LoadScene(scene, position, type, [&done] { done = true; });
    ASSERT_TRUE(engine.RunUntil([&] { return done; }, 120)) << "the load of " << scene << " never finished";
  }

  // Lists what the engine has open, in its order. This includes Boot and the permanent scenes,
  // which the system's own record leaves out, so the two lists are checked separately.
  std::vector<std::string> OpenScenes() const {
    std::vector<std::string> open;
    for (int i = 0; i < engine.Scenes().sceneCount(); ++i)
      open.push_back(eng::Scene::NameFromPath(engine.Scenes().GetSceneAt(i)->path()));
    return open;
  }

  // Set by StartScenes and owned by their game objects.
  SceneSystem* scenes = nullptr;
  LoadingWindow* window = nullptr;
};

// Boot stays open although the load asks for position 0, because it was never recorded and a load
// replaces recorded scenes alone.
TEST_F(SceneSystemTest, TheFirstLoadRecordsItsSceneAndMakesItActive) {
  StartScenes();
  LoadAndWait("Scenes/A.scene", 0);
  EXPECT_THAT(scenes->ActiveScenes(), ElementsAre("Scenes/A.scene"));
  EXPECT_EQ(engine.Scenes().GetActiveScene()->path(), "Scenes/A.scene");
  EXPECT_THAT(OpenScenes(), ElementsAre("Boot", "A"));
}

// Position 99 lies past the end each time, so the record grows to A, B, C. Loading D at 0 then
// removes indexes 2, 1 and 0 in that order before D is loaded.
TEST_F(SceneSystemTest, ALoadAtAPositionUnloadsTheRecordedScenesFromTheBackOneAfterAnother) {
  StartScenes();
  SceneJournal scenesSeen;
  LoadAndWait("Scenes/A.scene", 99);
  LoadAndWait("Scenes/B.scene", 99);
  LoadAndWait("Scenes/C.scene", 99);
  Journal().clear();
  LoadAndWait("Scenes/D.scene", 0);
  ASSERT_EQ(Journal().size(), 4u);
  // Each unload is finished, in a frame of its own, before the next starts.
  EXPECT_EQ(Journal()[0].rfind("unloaded C @", 0), 0u);
  EXPECT_EQ(Journal()[1].rfind("unloaded B @", 0), 0u);
  EXPECT_EQ(Journal()[2].rfind("unloaded A @", 0), 0u);
  // The text up to and including the @ is 12 characters long, so substr(12) leaves the frame
  // number: "unloaded C @41" gives "41". Different numbers mean that the unloads did not share a
  // frame.
  EXPECT_NE(Journal()[0].substr(12), Journal()[1].substr(12));
  EXPECT_NE(Journal()[1].substr(12), Journal()[2].substr(12));
  EXPECT_EQ(Journal()[3], "loaded D");
  EXPECT_THAT(scenes->ActiveScenes(), ElementsAre("Scenes/D.scene"));
  EXPECT_THAT(OpenScenes(), ElementsAre("Boot", "D"));
}

// The positions 0, 1 and 5 meet records of 0, 1 and 2 entries, so none of them replaces anything.
// A name is recorded as it was given, and loading B again opens a second copy instead of reusing
// the first.
TEST_F(SceneSystemTest, ALoadAtOrBeyondTheEndOfTheRecordOnlyAppends) {
  StartScenes();
  LoadAndWait("Scenes/A.scene", 0);
  LoadAndWait("Scenes/B.scene", 1);
  LoadAndWait("B", 5);  // by bare name
  EXPECT_THAT(scenes->ActiveScenes(), ElementsAre("Scenes/A.scene", "Scenes/B.scene", "B"));
  EXPECT_THAT(OpenScenes(), ElementsAre("Boot", "A", "B", "B"));
  // Both copies of B share a path, so the newer one is picked by its place: Boot 0, A 1, B 2, B 3.
  EXPECT_EQ(engine.Scenes().GetActiveScene(), engine.Scenes().GetSceneAt(3));
}

// A is closed directly in the engine, so the record still names a scene that is no longer open.
// The load finds nothing to unload for that entry, must not wait for it, and leaves it in the
// record.
TEST_F(SceneSystemTest, AStaleFirstEntryIsNotUnloadedAndTheNewSceneGoesAfterIt) {
  StartScenes();
  LoadAndWait("Scenes/A.scene", 0);
  engine.Scenes().UnloadSceneImmediate(engine.Scenes().GetSceneByPath("Scenes/A.scene"));
  LoadAndWait("Scenes/D.scene", 0);
  EXPECT_THAT(scenes->ActiveScenes(), ElementsAre("Scenes/A.scene", "Scenes/D.scene"));
}

// A position of -1 is not taken as index 0, which would have unloaded A.
TEST_F(SceneSystemTest, ANegativePositionReplacesNothing) {
  StartScenes();
  LoadAndWait("Scenes/A.scene", 0);
  LoadAndWait("Scenes/B.scene", -1);
  EXPECT_THAT(scenes->ActiveScenes(), ElementsAre("Scenes/A.scene", "Scenes/B.scene"));
}

// The load asks for both fades, so 60 frames leave time for a late callback to show up. Code that
// waits for the callback cannot count on it when the name is not in the build.
TEST_F(SceneSystemTest, ASceneOutsideTheBuildIsWarnedAboutAndNeverCallsBack) {
  StartScenes();
  bool called = false;
  scenes->LoadScene("Scenes/Nowhere.scene", 0, LoadingType::InAndOut, [&called] { called = true; });
  engine.RunFrames(60);
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Has(eng::LogType::Warning, "Scenes/Nowhere.scene is not a valid scene!"));
  EXPECT_TRUE(scenes->ActiveScenes().empty());
}

// The cases depend on their order, since each starts with the window as the one before left it.
// InAndOut and OutOnly leave it hidden, InOnly leaves it covering the screen, and None then finds
// it visible and must not touch it. That is why None expects a visible window without any fade.
TEST_F(SceneSystemTest, TheLoadingTypeDecidesTheFadesAroundALoad) {
  struct Case {
    LoadingType type;
    bool fadesIn;
    bool visibleAtTheEnd;
  };
  StartScenes();
  for (const Case c : {Case{LoadingType::InAndOut, true, false}, Case{LoadingType::OutOnly, false, false},
                       Case{LoadingType::InOnly, true, true}, Case{LoadingType::None, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const float alphaBefore = window->Group()->alpha();
    bool sawFadeIn = false, sawFadeOut = false, loaded = false;
    float alphaAtCallback = -1;
    scenes->LoadScene("Scenes/A.scene", 0, c.type, [&] {
      loaded = true;
      alphaAtCallback = window->Group()->alpha();
    });
    // Runs a fixed number of frames instead of stopping at the callback, because a fade out comes
    // after it and would be missed.
    for (int frame = 0; frame < 120; ++frame) {
      engine.Frame();
      sawFadeIn |= window->IsAppearing();
      sawFadeOut |= window->IsDisappearing();
    }
    ASSERT_TRUE(loaded);
    EXPECT_EQ(sawFadeIn, c.fadesIn);
    EXPECT_EQ(sawFadeOut, c.type == LoadingType::InAndOut || c.type == LoadingType::OutOnly);
    if (c.fadesIn) {
      EXPECT_FLOAT_EQ(alphaAtCallback, 1);  // the load ran behind the window
    }
    EXPECT_EQ(window->IsVisible(), c.visibleAtTheEnd);
    if (c.type == LoadingType::None) {
      EXPECT_FLOAT_EQ(window->Group()->alpha(), alphaBefore);
    }
  }
}

// Both loads ask for position 0, yet A is still recorded at the end. B looked for scenes to
// replace before A had finished loading and entered the record, so overlapping loads do not
// replace each other.
TEST_F(SceneSystemTest, ALoadWithoutTheWindowStartsAtOnceAndOneWithItWaitsForTheEndOfTheFrame) {
  StartScenes();
  scenes->LoadScene("Scenes/A.scene", 0, LoadingType::None, nullptr);
  scenes->LoadScene("Scenes/B.scene", 0, LoadingType::OutOnly, nullptr);
  // Only the first has asked the engine yet: its load is under way before this frame ends.
  engine.RunFrames(1);
  EXPECT_EQ(engine.Scenes().GetSceneByPath("Scenes/B.scene"), nullptr);
  ASSERT_TRUE(engine.RunUntil([&] { return scenes->ActiveScenes().size() == 2; }, 60));
  EXPECT_THAT(scenes->ActiveScenes(), ElementsAre("Scenes/A.scene", "Scenes/B.scene"));
}

// The window must keep touches from the scene behind it for as long as any of it may still show,
// so blocking ends with the fade and not when the fade begins.
TEST_F(SceneSystemTest, TheWindowFadingOutStillCatchesTouchesUntilTheFadeIsOver) {
  StartScenes();
  scenes->LoadScene("Scenes/A.scene", 0, LoadingType::OutOnly, nullptr);
  // The fade starts a frame after the disappearance does (the window's base sequence).
  ASSERT_TRUE(engine.RunUntil([&] { return window->IsDisappearing() && window->Group()->alpha() < 1; }, 60));
  // The check comes before each frame, so the state after the frame that ends the fade is left to
  // the lines below the loop.
  while (window->IsDisappearing()) {
    EXPECT_TRUE(window->Group()->blocksRaycasts());
    engine.Frame();
  }
  EXPECT_FALSE(window->Group()->blocksRaycasts());
  EXPECT_FLOAT_EQ(window->Group()->alpha(), 0);
  EXPECT_TRUE(window->gameObject()->activeSelf());  // faded out, not deactivated
}

// The three references cover the three outcomes: UI is already open and is skipped, A is loaded,
// and Gone is not in the build and opens nothing without stopping the start-up.
TEST_F(SceneSystemTest, PermanentScenesLoadOnceAtStartUpAndThenTheFirstLevelIsAskedFor) {
  // StartScenes does not add this scene, so it has to enter the build here before it can be
  // opened.
  engine.Scenes().AddToBuild("Scenes/UI.scene", [](eng::Scene&) { eng::GameObject::Create("ui"); });
  // Opened before the scene system starts: not loaded a second time.
  engine.Scenes().LoadScene("Scenes/UI.scene", eng::LoadSceneMode::Additive);
  StartScenes({SceneReference("Scenes/UI.scene"), SceneReference("Scenes/A.scene"), SceneReference("Scenes/Gone.scene")});
  EXPECT_THAT(OpenScenes(), ElementsAre("UI", "Boot", "A"));
  EXPECT_TRUE(scenes->ActiveScenes().empty());  // permanent scenes are not recorded
  // With an empty catalogue this error is the visible trace that the first level was asked for.
  EXPECT_TRUE(log.Has(eng::LogType::Error, "CurrentLevel number is out of index of AllLevels."));
}

// For a game scene its own event comes first and the general one second; A is not a game scene and
// gets the general one alone.
TEST_F(SceneSystemTest, TheGameScenesAreAnnouncedBeforeEverySceneIs) {
  StartScenes();
  SceneJournal scenesSeen;
  LoadAndWait("Scenes/Level.scene", 0);
  LoadAndWait("Scenes/A.scene", 5);
  EXPECT_THAT(Journal(), ElementsAre("game scene loaded Level", "loaded Level", "loaded A"));
  // Open and valid are separate questions, and a bare name or a path works for both: D is in the
  // build but not open, while E is not in the build at all.
  EXPECT_TRUE(scenes->IsSceneOpen("Level"));
  EXPECT_TRUE(scenes->IsSceneOpen("Scenes/A.scene"));
  EXPECT_FALSE(scenes->IsSceneOpen("D"));
  EXPECT_TRUE(scenes->IsSceneValid("D"));
  EXPECT_FALSE(scenes->IsSceneValid("Scenes/E.scene"));
}

}  // namespace
}  // namespace flow_test
