// The host: finding, creating and registering systems, and their start-up and tear-down.
#include <gmock/gmock.h>

#include "engine/core/SceneManager.h"
#include "tests/game/save/SpineTestSupport.h"

namespace spine_test {
namespace {

using ::testing::ElementsAre;
using VelkGames::Systems::SystemAlreadyRegisteredError;

// Writes its lifecycle steps into the journal under its label.
template <class Self>
class JournalSystem : public BaseSystem<Self> {
 public:
  std::int32_t counter = 0;
  void SetDefaults() override { Note("SetDefaults"); }
  void DeclareSaved(SavedMembers& saved) override { saved.SavedAs(key(), counter); }
  void PostLoad() override { Note("PostLoad"); }
  void Initialize() override { Note("Initialize"); }
  void DeInitialize() override { Note("DeInitialize"); }

 protected:
  virtual std::string label() const = 0;
  std::string key() const { return "Velk.Test." + label(); }
  void Note(const std::string& step) { Journal().push_back(label() + "." + step); }
};

class AlphaSystem final : public JournalSystem<AlphaSystem> {
  std::string label() const override { return "Alpha"; }
};

// Asks for Alpha while it initializes.
class BetaSystem final : public JournalSystem<BetaSystem> {
 public:
  int executionOrder() const override { return -5; }
  AlphaSystem* alpha = nullptr;
  void Initialize() override {
    Note("Initialize");
    alpha = Velk::GetSystem<AlphaSystem>();
    Note(alpha && alpha->isInitialized() ? "found Alpha started" : "Alpha not started");
  }
  std::string label() const override { return "Beta"; }
};

class VelkTest : public SpineTest {
 protected:
  void SetUp() override {
    Journal().clear();
    SeedSaveFile({{"Velk.Test.Seed", std::int32_t{1}}});  // not a first run, so Load applies values
    StartServices(SaveFormat::JSON, /*hibritSave=*/false);
  }
};

TEST_F(VelkTest, ASystemNoSceneHoldsIsCreatedOnAnObjectNamedAfterItsShortName) {
  AlphaSystem* first = Velk::GetSystem<AlphaSystem>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "AlphaSystem");
  EXPECT_TRUE(first->isInitialized());
  EXPECT_EQ(Velk::GetSystem<AlphaSystem>(), first);
  EXPECT_EQ(eng::FindObjectsOfType<AlphaSystem>().size(), 1u);
  // Nothing marks it to survive a scene change: it lives in the active scene.
  EXPECT_EQ(first->gameObject()->scene(), engine.Scenes().GetActiveScene());
}

TEST_F(VelkTest, StartUpRegistersStoresDefaultsLoadsAndInitializesInThatOrder) {
  // Put a stored value in place, so Load has something to apply.
  store->Set("Velk.Test.Alpha", std::int32_t{7});
  AlphaSystem* alpha = Velk::GetSystem<AlphaSystem>();
  EXPECT_THAT(Journal(), ElementsAre("Alpha.SetDefaults", "Alpha.PostLoad", "Alpha.Initialize"));
  EXPECT_EQ(alpha->counter, 7);
}

TEST_F(VelkTest, InitTwiceRunsTheSequenceOnce) {
  AlphaSystem* alpha = Velk::GetSystem<AlphaSystem>();
  alpha->Init();
  alpha->Init();
  EXPECT_THAT(Journal(), ElementsAre("Alpha.SetDefaults", "Alpha.PostLoad", "Alpha.Initialize"));
}

TEST_F(VelkTest, ASystemAskedForInsideAnotherInitializeStartsAtOnceAndItsLaterWakeDoesNothing) {
  // Beta wakes first (lower execution order) and asks for Alpha, whose object is already
  // in the scene but not yet woken.
  engine.Scenes().AddToBuild("Scenes/Systems.scene", [](eng::Scene&) {
    eng::GameObject::Create("AlphaSystem")->AddComponent<AlphaSystem>();
    eng::GameObject::Create("BetaSystem")->AddComponent<BetaSystem>();
  });
  engine.Scenes().LoadScene("Systems", eng::LoadSceneMode::Additive);
  engine.Frame();
  EXPECT_THAT(Journal(), ElementsAre("Beta.SetDefaults", "Beta.PostLoad", "Beta.Initialize", "Alpha.SetDefaults",
                                     "Alpha.PostLoad", "Alpha.Initialize", "Beta.found Alpha started"));
  EXPECT_EQ(eng::FindObjectsOfType<AlphaSystem>().size(), 1u);
  EXPECT_EQ(Velk::GetSystem<AlphaSystem>()->gameObject()->name(), "AlphaSystem");
}

TEST_F(VelkTest, TheStoreFindsItselfThroughTheHostWhileItStarts) {
  EXPECT_EQ(Velk::FindRegistered<SaveSystem>(), store);
  EXPECT_EQ(eng::FindObjectsOfType<SaveSystem>().size(), 1u);
  EXPECT_EQ(Velk::GetSystem<SaveSystem>(), store);
}

TEST_F(VelkTest, DestroyingASystemWhileTheHostLivesUnregistersDeInitializesAndSaves) {
  AlphaSystem* alpha = Velk::GetSystem<AlphaSystem>();
  alpha->counter = 42;
  eng::DestroyImmediate(alpha->gameObject());
  EXPECT_EQ(Velk::FindRegistered<AlphaSystem>(), nullptr);
  EXPECT_EQ(Journal().back(), "Alpha.DeInitialize");
  EXPECT_EQ(store->Get("Velk.Test.Alpha", std::int32_t{0}), 42);

  // The next request makes a new one, which loads what the old one saved.
  AlphaSystem* again = Velk::GetSystem<AlphaSystem>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->counter, 42);
}

TEST_F(VelkTest, DestroyingASystemAfterQuitBeganDoesNothing) {
  AlphaSystem* alpha = Velk::GetSystem<AlphaSystem>();
  alpha->counter = 42;
  engine.Quit();
  EXPECT_FALSE(Velk::HasInstance());
  eng::DestroyImmediate(alpha->gameObject());
  EXPECT_NE(Journal().back(), "Alpha.DeInitialize");
  EXPECT_EQ(store->Get("Velk.Test.Alpha", std::int32_t{-1}), 0);  // the default stored at start-up
}

TEST_F(VelkTest, RemoveServiceRemovesByTypeWhateverObjectItIsGiven) {
  AlphaSystem* alpha = Velk::GetSystem<AlphaSystem>();
  Velk::RemoveService<AlphaSystem>(nullptr);
  EXPECT_EQ(Velk::FindRegistered<AlphaSystem>(), nullptr);

  Velk::AddSystem<AlphaSystem>(alpha);
  Velk::RemoveService<AlphaSystem>(store);
  EXPECT_EQ(Velk::FindRegistered<AlphaSystem>(), nullptr);
  EXPECT_EQ(Velk::FindRegistered<SaveSystem>(), store);
}

TEST_F(VelkTest, ASecondSystemOfARegisteredTypeIsRefusedAndLeavesTheFirstAlone) {
  AlphaSystem* first = Velk::GetSystem<AlphaSystem>();
  first->counter = 5;
  first->Save();
  EXPECT_THROW(Velk::AddSystem<AlphaSystem>(first), SystemAlreadyRegisteredError);

  Journal().clear();
  auto* second = eng::GameObject::Create("Second")->AddComponent<AlphaSystem>();
  EXPECT_TRUE(log.Has(eng::LogType::Exception, "A system of type '" + VelkGames::FullTypeName<AlphaSystem>() +
                                                   "' is already registered; the first one stays in service."))
      << log.Dump();
  EXPECT_TRUE(Journal().empty()) << "the refused system went on starting";
  EXPECT_EQ(Velk::GetSystem<AlphaSystem>(), first);

  second->counter = 99;
  eng::DestroyImmediate(second->gameObject());
  EXPECT_EQ(Velk::FindRegistered<AlphaSystem>(), first);
  EXPECT_EQ(store->Get("Velk.Test.Alpha", std::int32_t{0}), 5);
  EXPECT_TRUE(Journal().empty());
}

// Counts the frames it is given, to show a refused copy is given none.
class FramedSystem final : public BaseSystem<FramedSystem> {
 public:
  int starts = 0, updates = 0;
  void Start() override { ++starts; }
  void Update() override { ++updates; }
};

TEST_F(VelkTest, ARefusedSecondSystemIsInertItNeverStartsUpdatesOrSaves) {
  FramedSystem* first = Velk::GetSystem<FramedSystem>();
  engine.Frame();
  auto* second = eng::GameObject::Create("Second")->AddComponent<FramedSystem>();
  auto* secondStore = eng::GameObject::Create("SecondStore")->AddComponent<SaveSystem>();
  for (auto* refused : {static_cast<eng::Component*>(second), static_cast<eng::Component*>(secondStore)})
    EXPECT_FALSE(refused->enabled());
  EXPECT_FALSE(second->isInitialized());
  EXPECT_TRUE(second->isRefused());
  EXPECT_FALSE(secondStore->isInitialized());
  EXPECT_FALSE(secondStore->isPeriodicSaveRunning());
  second->Init();  // a later call does not try again
  EXPECT_FALSE(second->isInitialized());

  store->Set("Velk.Level.CurrentLevelNumber", std::int32_t{12});
  backend.InjectPause(true);
  engine.Frame();
  engine.Frame();
  EXPECT_EQ(second->starts + second->updates, 0);
  EXPECT_EQ(first->starts, 1);
  EXPECT_GE(first->updates, 2);
  // Only the registered store wrote: the refused one's empty table would have lost the level.
  EXPECT_NE(ReadText(SaveFile()).find("\"Velk.Level.CurrentLevelNumber\":12"), std::string::npos) << ReadText(SaveFile());
  secondStore->SaveSoon();
  engine.Frame();
  EXPECT_NE(ReadText(SaveFile()).find("\"Velk.Level.CurrentLevelNumber\":12"), std::string::npos) << ReadText(SaveFile());
}

TEST_F(VelkTest, ASystemWhoseObjectWentWithoutTearDownIsMadeAnew) {
  AlphaSystem* alpha = Velk::GetSystem<AlphaSystem>();
  // With the host gone, the system's destruction skips its tear-down and stays in the map.
  eng::DestroyImmediate(eng::GameObject::Find("Velk"));
  eng::DestroyImmediate(alpha->gameObject());
  AlphaSystem* again = Velk::GetSystem<AlphaSystem>();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isInitialized());
  EXPECT_EQ(again->gameObject()->name(), "AlphaSystem");
}

using SceneTearDownTest = SpineTest;

TEST_F(SceneTearDownTest, UnloadingAScenePastItsStoreMakesNoNewStore) {
  // Roots go last first, so the store is destroyed before the system that would save into
  // it; asking the host for a store then would make one in the very scene being torn down.
  Journal().clear();
  engine.Scenes().AddToBuild("Scenes/Boot.scene", [](eng::Scene&) {
    eng::GameObject::Create("Velk")->AddComponent<Velk>();
    eng::GameObject::Create("AppSystem")->AddComponent<AppSystem>(Settings());
    eng::GameObject::Create("AlphaSystem")->AddComponent<AlphaSystem>();
    eng::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
  });
  eng::Scene* boot = engine.Scenes().LoadScene("Boot");
  ASSERT_NE(boot, nullptr);
  eng::DontDestroyOnLoad(eng::GameObject::Find("Velk"));  // the host outlives the scene
  ASSERT_TRUE(Velk::HasInstance());

  engine.Scenes().UnloadSceneImmediate(boot);
  EXPECT_EQ(Journal().back(), "Alpha.DeInitialize");
  EXPECT_TRUE(eng::FindObjectsOfType<SaveSystem>().empty());
  EXPECT_EQ(Velk::FindRegistered<SaveSystem>(), nullptr);
}

}  // namespace
}  // namespace spine_test
