// The one-per-application base of the host.
#include "tests/game/save/SpineTestSupport.h"

namespace spine_test {
namespace {

using VelkGames::Utilities::SingletonComponent;

// A second singleton type next to Velk, with counters that show how often the base calls its two
// hooks.
class Keeper final : public SingletonComponent<Keeper> {
 public:
  // Static, so the counts can still be read after the component itself has been destroyed.
  static inline int initializes = 0;
  static inline int deInitializes = 0;

 protected:
  void Initialize() override { ++initializes; }
  void DeInitialize() override { ++deInitializes; }
};

class SingletonTest : public SpineTest {};

// The newcomer gives way, not the running host. It is disabled at once, but its removal waits for
// the next frame, and its game object outlives it.
TEST_F(SingletonTest, ASecondHostIsLoggedAndRemovedAndTheFirstStays) {
  auto* first = eng::GameObject::Create("Velk")->AddComponent<Velk>();
  auto* secondObject = eng::GameObject::Create("Velk 2");
  auto* second = secondObject->AddComponent<Velk>();
  EXPECT_TRUE(log.Has(eng::LogType::Error, "Another instance of 'VelkGames.Systems.Velk' already exists! Destroying self..."))
      << log.Dump();
  EXPECT_FALSE(second->isActiveAndEnabled());
  engine.Frame();
  // Asked through the object, because the component behind second is destroyed by now.
  EXPECT_EQ(secondObject->GetComponent<Velk>(), nullptr);
  EXPECT_EQ(Velk::Instance(), first);
  EXPECT_TRUE(Velk::HasInstance());
}

// After the quit Instance must not create a replacement as it otherwise would, so callers have to
// handle null during shutdown.
TEST_F(SingletonTest, InstanceAfterShutdownWarnsAndYieldsNone) {
  eng::GameObject::Create("Velk")->AddComponent<Velk>();
  engine.Quit();
  EXPECT_FALSE(Velk::HasInstance());
  EXPECT_EQ(Velk::Instance(), nullptr);
  EXPECT_TRUE(log.Has(eng::LogType::Warning, "Singleton Instance 'VelkGames.Systems.Velk' already destroyed. Returning null."))
      << log.Dump();
}

// Destroying the instance counts as a shutdown of its type even though the application has not
// quit.
TEST_F(SingletonTest, DestroyingTheInstanceShutsDownForGoodAndDeInitializesOnce) {
  auto* keeper = eng::GameObject::Create("Keeper")->AddComponent<Keeper>();
  EXPECT_TRUE(Keeper::IsInitialized());
  eng::DestroyImmediate(keeper->gameObject());
  EXPECT_EQ(Keeper::deInitializes, 1);
  EXPECT_FALSE(Keeper::IsInitialized());
  EXPECT_FALSE(Keeper::HasInstance());
  // A new component does not lift the shutdown.
  eng::GameObject::Create("Keeper")->AddComponent<Keeper>();
  EXPECT_FALSE(Keeper::HasInstance());
}

// With no Keeper in the scene the first call makes an object named after the class, and the second
// returns the same one.
TEST_F(SingletonTest, InstanceCreatesOneThatSurvivesSceneChangesAndInitializesItOnce) {
  Keeper* made = Keeper::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "Keeper");
  EXPECT_EQ(made->gameObject()->scene(), engine.Scenes().dontDestroyOnLoadScene());
  EXPECT_EQ(Keeper::Instance(), made);
  EXPECT_EQ(Keeper::initializes, 1);
  EXPECT_EQ(eng::FindObjectsOfType<Keeper>().size(), 1u);
}

// The component initializes once, not a second time when Instance finds it.
TEST_F(SingletonTest, InstanceTakesAKeeperAlreadyInTheScene) {
  auto* placed = eng::GameObject::Create("Placed")->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::Instance(), placed);
  EXPECT_EQ(Keeper::initializes, 1);
}

}  // namespace
}  // namespace spine_test
