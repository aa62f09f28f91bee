// A level's load end to end through the game's scenes: the loading window's fades, the old
// board and the pools going, the level scene reloaded, the new board, the announcements.
#include <gmock/gmock.h>

#include "engine/core/Find.h"
#include "game/app/pools/BaseInGamePoolController.h"
#include "game/flow/controllers/BonusLevelController.h"
#include "game/flow/controllers/DefaultLevelController.h"
#include "game/flow/controllers/LevelSpawnManager.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/flow/scenes/SceneEvents.h"
#include "game/flow/states/GameStateEvents.h"
#include "tests/game/flow/GameRig.h"

namespace flow_test {
namespace {

using ::testing::ElementsAre;
using namespace VelkGames::Systems::Levels;
using namespace VelkGames::Systems::Levels::Data;
using VelkGames::Systems::GameStates::Events::GameReadyEvent;
using VelkGames::Systems::Levels::Events::LevelLoadedEvent;
using VelkGames::Systems::Levels::Events::LevelUnloadedEvent;
using VelkGames::Systems::Scenes::Events::GameSceneLoadedEvent;
using VelkGames::Tavron::Scenes::LEVEL_SCENE;

// What the loading window and the board did over a stretch of frames.
struct LoadWatch {
  bool fadedIn = false;
  bool fadedOut = false;
  bool boardGoneWhileCovered = true;  // the old board was removed only behind an opaque window
  float alphaWhenAnnounced = -1;
};

class LevelLoadTest : public GameRigTest {
 protected:
  // Runs frames until the level has been announced and the loading window has finished.
  LoadWatch RunLoad(int maxFrames = 240) {
    LoadWatch watch;
    const int loadedBefore = loaded.count();
    auto* window = LoadingWindow();
    eng::Ref<BoardMarker> oldBoard(Board());
    for (int frame = 0; frame < maxFrames; ++frame) {
      const bool hadBoard = static_cast<bool>(oldBoard);
      engine.Frame();
      window = LoadingWindow();
      if (!window) continue;
      watch.fadedIn |= window->IsAppearing();
      watch.fadedOut |= window->IsDisappearing();
      if (hadBoard && !oldBoard && window->Group()->alpha() < 1) watch.boardGoneWhileCovered = false;
      if (watch.alphaWhenAnnounced < 0 && loaded.count() > loadedBefore) watch.alphaWhenAnnounced = lastAlphaAtLoad;
      if (loaded.count() > loadedBefore && !window->IsDisappearing() && !window->IsAppearing()) return watch;
    }
    ADD_FAILURE() << "the load did not finish in " << maxFrames << " frames";
    return watch;
  }

  // The window's opacity at the moment the level was announced.
  void OnLevelLoaded(const LevelLoadedEvent&) {
    if (auto* window = LoadingWindow()) lastAlphaAtLoad = window->Group()->alpha();
    Journal().push_back("level loaded");
  }

  void SetUp() override {
    VelkGames::Systems::EventSystem::EventManager::RegisterHandler<LevelLoadedEvent>(this, &LevelLoadTest::OnLevelLoaded);
  }
  void TearDown() override {
    VelkGames::Systems::EventSystem::EventManager::UnregisterHandler<LevelLoadedEvent>(this, &LevelLoadTest::OnLevelLoaded);
  }

  float lastAlphaAtLoad = -1;
  EventRecorder<LevelLoadedEvent> loaded{"loaded"};
  EventRecorder<LevelUnloadedEvent> unloaded{"unloaded"};
  EventRecorder<GameSceneLoadedEvent> gameScene{"game scene loaded"};
  EventRecorder<GameReadyEvent> ready{"ready"};
};

// The state machine registered for the level-loaded event after this test's listeners, so
// it hears it first (the newest registration runs first) and the ready event comes before them.
TEST_F(LevelLoadTest, TheFirstLevelLoadsWithoutAFadeInAndIsAnnouncedBehindTheWindow) {
  StartGame(MarkedCatalogue(12));
  const LoadWatch watch = RunLoad();
  EXPECT_FALSE(watch.fadedIn);
  EXPECT_TRUE(watch.fadedOut);
  EXPECT_FLOAT_EQ(watch.alphaWhenAnnounced, 1);  // listeners run while the window still shows
  EXPECT_FLOAT_EQ(LoadingWindow()->Group()->alpha(), 0);
  EXPECT_THAT(Journal(), ElementsAre("unloaded", "game scene loaded", "ready", "level loaded", "loaded"));
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(Board()->levelId, "level-1");
  EXPECT_EQ(Board()->gameObject()->scene()->path(), LEVEL_SCENE);
  EXPECT_EQ(engine.Scenes().GetActiveScene()->path(), LEVEL_SCENE);
  EXPECT_TRUE(states->CurrentGameState()->IsStateActive());
  EXPECT_EQ(loaded.last()->LevelData(), levels->CurrentLevel());
  EXPECT_EQ(loaded.last()->Reference(), nullptr);
}

TEST_F(LevelLoadTest, TheNextLevelFadesInRemovesTheOldBoardAndFadesOut) {
  StartGame(MarkedCatalogue(12));
  RunLoad();
  levels->IncreaseLevel();
  Journal().clear();
  levels->ConfigureAndLoadLevel();
  const LoadWatch watch = RunLoad();
  EXPECT_TRUE(watch.fadedIn);
  EXPECT_TRUE(watch.fadedOut);
  EXPECT_TRUE(watch.boardGoneWhileCovered);
  EXPECT_FLOAT_EQ(watch.alphaWhenAnnounced, 1);
  EXPECT_THAT(Journal(), ElementsAre("unloaded", "game scene loaded", "ready", "level loaded", "loaded"));
  EXPECT_EQ(BoardMarker::alive, 1);
  EXPECT_EQ(Board()->levelId, "level-2");
  EXPECT_EQ(engine.Scenes().GetSceneByPath(LEVEL_SCENE), engine.Scenes().GetActiveScene());
  auto* scenes = Velk::FindRegistered<VelkGames::Systems::Scenes::SceneSystem>();
  EXPECT_THAT(scenes->ActiveScenes(), ElementsAre(LEVEL_SCENE));
}

// Remembers what it spawned from one template of effects.
class EffectPoolController final : public VelkGames::Systems::GamePlayPools::BaseInGamePoolController<BoardMarker> {};

TEST_F(LevelLoadTest, ARestartRebuildsTheSameLevelAndEmptiesThePools) {
  StartGame(MarkedCatalogue(12));
  RunLoad();
  eng::Ref<BoardMarker> firstBoard(Board());
  auto* pool = eng::GameObject::Create("Effects")->AddComponent<EffectPoolController>();
  eng::DontDestroyOnLoad(pool->gameObject());
  const eng::Prefab effect{"effect", [](eng::GameObject& root) { root.AddComponent<BoardMarker>()->levelId = "fx"; }};
  BoardMarker* spawned = pool->Spawn(effect, eng::Vector3(0), eng::Quaternion(1, 0, 0, 0));
  ASSERT_NE(spawned, nullptr);
  eng::Ref<eng::GameObject> effectObject(spawned->gameObject());

  levels->ConfigureAndLoadLevel();  // a failed level's retry: the numbers did not move
  RunLoad();
  EXPECT_FALSE(firstBoard);
  EXPECT_EQ(Board()->levelId, "level-1");
  EXPECT_TRUE(pool->SpawnedObjects().empty());
  ASSERT_TRUE(effectObject);  // put away in the pool, not destroyed
  EXPECT_FALSE(effectObject->activeInHierarchy());
  EXPECT_EQ(levels->CurrentLevelNumber(), 1);
}

TEST_F(LevelLoadTest, ABonusLevelAfterAPuzzleLevelRemovesTheBoardAndBuildsNothing) {
  auto catalogue = MarkedCatalogue(12);
  catalogue->Levels[2] = std::make_shared<BonusLevelData>();
  StartGame(catalogue);
  RunLoad();
  levels->IncreaseLevel();
  levels->ConfigureAndLoadLevel();
  const LoadWatch watch = RunLoad();
  EXPECT_FALSE(watch.fadedIn);  // the bonus controller's own first load of the run
  EXPECT_TRUE(watch.fadedOut);
  EXPECT_EQ(Board(), nullptr);
  EXPECT_EQ(BoardMarker::alive, 0);
  EXPECT_NE(dynamic_cast<BonusLevelController*>(levels->CurrentLevelController()), nullptr);
  EXPECT_EQ(engine.Scenes().GetActiveScene()->path(), LEVEL_SCENE);
}

TEST_F(LevelLoadTest, AControllerRefusesALevelOfAnotherClass) {
  StartGame(MarkedCatalogue(12));
  RunLoad();
  auto* controller = eng::FindObjectOfType<DefaultLevelController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_THROW(controller->LoadLevel(std::make_shared<BonusLevelData>(), nullptr), InvalidLevelCastError);
  engine.RunFrames(30);
  EXPECT_EQ(loaded.count(), 1);  // nothing was started
}

TEST_F(LevelLoadTest, ALevelWithoutABoardIsLoadedAndAnnouncedEmpty) {
  auto catalogue = MarkedCatalogue(12);
  std::static_pointer_cast<LevelData>(catalogue->Levels[1])->LevelHandler = eng::Prefab{};
  StartGame(catalogue);
  RunLoad();
  EXPECT_EQ(Board(), nullptr);
  EXPECT_EQ(loaded.count(), 1);
  EXPECT_EQ(eng::FindObjectOfType<LevelSpawnManager>()->LevelHandler(), nullptr);
}

}  // namespace
}  // namespace flow_test

namespace flow_test {
namespace {

// The systems wake in their execution order: when the state machine enters its initial
// state, the app system and the save store are up, and the level and scene systems not yet.
TEST_F(LevelLoadTest, TheStateMachineStartsAfterTheStoreAndBeforeTheLevelAndSceneSystems) {
  struct Probe {
    bool app = false, store = false, levels = false, scenes = false;
    void On(const VelkGames::Systems::GameStates::Events::GameInitialEvent&) {
      app = Velk::FindRegistered<AppSystem>() != nullptr;
      store = Velk::FindRegistered<SaveSystem>() != nullptr;
      levels = Velk::FindRegistered<LevelSystem>() != nullptr;
      scenes = Velk::FindRegistered<VelkGames::Systems::Scenes::SceneSystem>() != nullptr;
    }
  } probe;
  using VelkGames::Systems::EventSystem::EventManager;
  EventManager::RegisterHandler<VelkGames::Systems::GameStates::Events::GameInitialEvent>(&probe, &Probe::On);
  StartGame(MarkedCatalogue(12));
  EventManager::UnregisterHandler<VelkGames::Systems::GameStates::Events::GameInitialEvent>(&probe, &Probe::On);
  EXPECT_TRUE(probe.app);
  EXPECT_TRUE(probe.store);
  EXPECT_FALSE(probe.levels);
  EXPECT_FALSE(probe.scenes);
  // The scene system's start, in the first frame, loads the permanent scenes; the first
  // level is asked for at that frame's end and takes frames of its own.
  EXPECT_EQ(engine.Scenes().GetSceneByPath(VelkGames::Tavron::Scenes::UI_SCENE), nullptr);
  engine.Frame();
  EXPECT_EQ(loaded.count(), 0);
  EXPECT_NE(engine.Scenes().GetSceneByPath(VelkGames::Tavron::Scenes::UI_SCENE), nullptr);
}

// Systems destroyed after the quit notice skip their de-initialization; what they listened
// to must still let go of them, or the next scene change or event calls into freed memory.
TEST_F(LevelLoadTest, SystemsDestroyedAtShutdownAreNeverCalledAgain) {
  StartGame(MarkedCatalogue(12));
  RunLoad();
  engine.Quit();
  engine.Scenes().UnloadEverything();
  engine.Scenes().AddToBuild("Scenes/After.scene", [](eng::Scene&) {});
  engine.Scenes().LoadScene("Scenes/After.scene", eng::LoadSceneMode::Single);
  LevelLoadedEvent::Create(nullptr)->Send();
  VelkGames::Systems::GameStates::Events::GameWonEvent::Create(nullptr)->Send();
  engine.RunFrames(2);
  EXPECT_EQ(Velk::FindRegistered<VelkGames::Systems::Scenes::SceneSystem>(), nullptr);
}

}  // namespace
}  // namespace flow_test
