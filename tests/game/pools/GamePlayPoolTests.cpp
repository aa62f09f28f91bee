// Gameplay pools: controllers registered by class, and objects returned one by one or together.
#include <gmock/gmock.h>

#include "game/app/pools/BaseInGamePoolController.h"
#include "game/app/pools/GamePlayPoolSystem.h"
#include "game/app/pools/WinFXPoolController.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace flow_test {
namespace {

using namespace VelkGames::Systems::GamePlayPools;

// Checks how pools are found by the class of their controller and how spawned objects go back,
// singly through Despawn or together through the system's DespawnAll. SetUp boots the game and
// fetches the system before a pool is made, since enabling a controller is what registers it.
// Objects put away stay in the engine's pool, counted by prefab, and can be handed out again.
class Spark final : public eng::Component {};
class SparkPool final : public BaseInGamePoolController<Spark> {};

const eng::Prefab kSpark{"Spark", [](eng::GameObject& root) { root.AddComponent<Spark>(); }};

class GamePlayPoolTest : public FlowTest {
 protected:
  void SetUp() override {
    Boot();
    pools = Velk::GetSystem<GamePlayPoolSystem>();
  }
  static SparkPool* MakePool(const char* name) { return eng::GameObject::Create(name)->AddComponent<SparkPool>(); }

  GamePlayPoolSystem* pools = nullptr;
};

TEST_F(GamePlayPoolTest, AControllerIsRegisteredWhileEnabledAndOnlyOnePerClass) {
  SparkPool* first = MakePool("first");
  SparkPool* second = MakePool("second");
  // The earlier controller keeps the place: enabling a second one of the same class does not
  // replace it.
  EXPECT_EQ(pools->GetPoolManager<SparkPool>(), first);
  // Removal goes by class: disabling the second takes the first's registration too.
  second->setEnabled(false);
  EXPECT_EQ(pools->GetPoolManager<SparkPool>(), nullptr);
  first->setEnabled(false);
  // The class has no registration at this point, so switching the first off and on again enters it
  // anew.
  first->setEnabled(true);
  EXPECT_EQ(pools->GetPoolManager<SparkPool>(), first);
  EXPECT_EQ(pools->GetPoolManager<WinFXPoolController>(), nullptr);
}

// The last spawn must return c although b was put away first, so reuse does not begin with the
// object that has waited longest.
TEST_F(GamePlayPoolTest, ThreeSpawnedOneReturnedAndTheRestReturnedTogether) {
  SparkPool* pool = MakePool("sparks");
  Spark* a = pool->Spawn(kSpark, eng::Vector3(1, 0, 0), eng::Quaternion(1, 0, 0, 0));
  Spark* b = pool->Spawn(kSpark, eng::Vector3(2, 0, 0), eng::Quaternion(1, 0, 0, 0));
  Spark* c = pool->Spawn<Spark>(kSpark, pool->transform());
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(c->transform()->parent(), pool->transform());
  pool->Despawn(b);
  pool->Despawn(b);  // no longer held: ignored
  // Three spawned less b leaves a and c. The repeated Despawn must not take out another one.
  EXPECT_EQ(pool->SpawnedObjects().size(), 2u);
  EXPECT_FALSE(b->gameObject()->activeInHierarchy());
  pools->DespawnAll();
  EXPECT_TRUE(pool->SpawnedObjects().empty());
  EXPECT_FALSE(a->gameObject()->activeInHierarchy());
  EXPECT_FALSE(c->gameObject()->activeInHierarchy());
  // One from Despawn and two from DespawnAll make 3. Had the second Despawn of b counted, this
  // would be 4.
  EXPECT_EQ(eng::ObjectPool::DespawnedCount(kSpark), 3);
  // Put away, they are handed out again.
  EXPECT_EQ(pool->Spawn(kSpark, eng::Vector3(0), eng::Quaternion(1, 0, 0, 0)), c);
}

TEST_F(GamePlayPoolTest, ATemplateWithoutThePooledComponentIsPutBackAndNothingIsKept) {
  SparkPool* pool = MakePool("sparks");
  const eng::Prefab plain{"Plain", [](eng::GameObject&) {}};
  // The object is created before the missing Spark is noticed, so it has to go back to the pool,
  // or it would stay active with nobody holding it.
  EXPECT_EQ(pool->Spawn(plain, eng::Vector3(0), eng::Quaternion(1, 0, 0, 0)), nullptr);
  EXPECT_TRUE(pool->SpawnedObjects().empty());
  EXPECT_EQ(eng::ObjectPool::DespawnedCount(plain), 1);
}

TEST_F(GamePlayPoolTest, TheWinEffectIsSpawnedWhereItIsAskedFor) {
  auto* fx = eng::GameObject::Create("WinFX")->AddComponent<WinFXPoolController>();
  // The template must be set before SetWinFx, which spawns from it.
  fx->winFXTemplate = eng::Prefab{"Confetti", [](eng::GameObject&) {}};
  eng::GameObject* effect = fx->SetWinFx(eng::Vector3(0, 3, -1), eng::Quaternion(1, 0, 0, 0));
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().position(), eng::Vector3(0, 3, -1));
  EXPECT_EQ(pools->GetPoolManager<WinFXPoolController>(), fx);
  // The system reaches this controller as well, though it is of another class than SparkPool.
  pools->DespawnAll();
  EXPECT_FALSE(effect->activeInHierarchy());
}

}  // namespace
}  // namespace flow_test
