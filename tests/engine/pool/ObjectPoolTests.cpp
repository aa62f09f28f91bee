/*
 * Follows pooled instances from Spawn to Despawn and back, using an Effect component that writes
 * its hooks into a shared journal. Spawn builds an object from a prefab when the pool for that key
 * is empty and otherwise reuses the instance put away last, with the template's pose restored.
 * Despawn runs the pool hooks, deactivates the object and parks it under the pool's root. The
 * remaining tests cover wrong or repeated returns, scene changes and clearing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/pool/ObjectPool.h"
#include "engine/pool/Poolable.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using namespace eng;

namespace {
// One list for the whole process, created on first use. Effects on different objects write to it,
// which makes the order between root and child visible; the fixture empties it before each test.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes "<label>.<hook>" for the lifecycle and pool hooks it receives.
class Effect : public Component, public IPoolable {
 public:
  explicit Effect(std::string label) : label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnSpawn() override {
    // Kept in the instance, so it counts spawns across reuse: resetting the pose does not rebuild
    // the component.
    ++spawns;
    Note("OnSpawn");
  }
  void OnDespawn() override { Note("OnDespawn"); }
  int spawns = 0;

 private:
  void Note(const char* hook) { Journal().push_back(label_ + "." + hook); }
  std::string label_;
};

// A spark effect: its root sits a little in front and is drawn twice as large.
Prefab SparkPrefab() {
  // The builder fills in a root it is given. The root's Effect is added before the child is
  // created, and the journals expect root before glow throughout.
  return {"spark", [](GameObject& root) {
            root.transform().setLocalPosition({1, 2, 3});
            root.transform().setLocalScale(Vector3(2));
            root.AddComponent<Effect>("root");
            GameObject::Create("glow", &root.transform())->AddComponent<Effect>("glow");
          }};
}

// The destructor body runs before the members are destroyed, so the pool is emptied while the
// engine still exists. The backend is declared ahead of the engine, which takes it in its
// initialiser and must be destroyed first.
class PoolTest : public ::testing::Test {
 protected:
  PoolTest() { Journal().clear(); }
  ~PoolTest() override { ObjectPool::ClearAll(); }

  HeadlessBackend backend;
  Engine engine{backend};
  Prefab spark = SparkPrefab();
};
}  // namespace

TEST_F(PoolTest, ADespawnedInstanceComesBackForTheSameTemplate) {
  GameObject* first = ObjectPool::Spawn(spark);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(ObjectPool::IsSpawned(first));
  ObjectPool::Despawn(first);
  EXPECT_FALSE(ObjectPool::IsSpawned(first));
  EXPECT_FALSE(first->activeInHierarchy());
  EXPECT_EQ(first->parent(), ObjectPool::root());
  EXPECT_EQ(ObjectPool::DespawnedCount(spark), 1);

  GameObject* second = ObjectPool::Spawn(spark);
  EXPECT_EQ(second, first);
  EXPECT_TRUE(second->activeInHierarchy());
  // The one put-away instance is in use again, so the pool is empty and has to build another.
  GameObject* third = ObjectPool::Spawn(spark);
  EXPECT_NE(third, first) << "none put away, so a fresh one";
  EXPECT_EQ(ObjectPool::SpawnedCount(spark), 2);

  // Built by the same function as spark, yet with a pool of its own: the prefab's address is the
  // key, not its name or contents.
  Prefab other = SparkPrefab();
  ObjectPool::Despawn(third);
  EXPECT_NE(ObjectPool::Spawn(other), third) << "another template does not take this one's instances";
  // The first argument chooses the pool and the second the template to build from, so third comes
  // out of spark's pool although other is passed.
  EXPECT_EQ(ObjectPool::Spawn(&spark, other), third) << "unless it is spawned under the same key";
}

TEST_F(PoolTest, PoolHooksFollowActivationOnTheWayOutAndPrecedeItOnTheWayIn) {
  GameObject* go = ObjectPool::Spawn(spark);
  // On a first spawn the whole hierarchy wakes and is enabled before the first OnSpawn, so a
  // root's OnSpawn can rely on its children being awake.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root.Awake", "root.OnEnable", "glow.Awake", "glow.OnEnable",
                                                 "root.OnSpawn", "glow.OnSpawn"}));
  Journal().clear();
  ObjectPool::Despawn(go);
  // OnDespawn reaches root and child before either is disabled, so the hooks still run on active
  // objects.
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"root.OnDespawn", "glow.OnDespawn", "root.OnDisable", "glow.OnDisable"}));
  Journal().clear();
  ObjectPool::Spawn(spark);
  // No Awake here: the components were kept, and one-time setup is not repeated.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root.OnEnable", "glow.OnEnable", "root.OnSpawn", "glow.OnSpawn"}));
}

TEST_F(PoolTest, AReusedInstanceStartsFromTheTemplatesPose) {
  GameObject* holder = GameObject::Create("holder");
  // The offset of 10 separates local from world coordinates in the checks below.
  holder->transform().setPosition({10, 0, 0});
  // With false the template's pose counts as local to the parent: local (1, 2, 3) is world (11, 2,
  // 3) here.
  GameObject* go = ObjectPool::Spawn(spark, &holder->transform(), false);
  EXPECT_EQ(go->transform().localPosition(), Vector3(1, 2, 3));
  // Position, scale and rotation are all disturbed, so a part that Spawn forgot to restore would
  // show.
  go->transform().setLocalPosition({-7, -7, -7});
  go->transform().setLocalScale(Vector3(0.1f));
  go->transform().setLocalEulerAngles({0, 0, 45});
  ObjectPool::Despawn(go);

  GameObject* again = ObjectPool::Spawn(spark, &holder->transform(), false);
  ASSERT_EQ(again, go);
  EXPECT_EQ(again->parent(), holder);
  EXPECT_EQ(again->transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(again->transform().localScale(), Vector3(2));
  // The builder sets no rotation, so the 45-degree turn must be undone too.
  EXPECT_NEAR(glm::angle(again->transform().localRotation()), 0, 1e-5f);
  ObjectPool::Despawn(again);

  // With true the same pose is meant in the world, so under the holder the local x would have to
  // be 1 - 10 = -9.
  again = ObjectPool::Spawn(spark, &holder->transform(), true);
  EXPECT_EQ(again->transform().position(), Vector3(1, 2, 3)) << "keeping the template's pose in the world";
  ObjectPool::Despawn(again);

  const Quaternion turn = QuaternionFromEuler({0, 90, 0});
  // This overload replaces the template's position and rotation and spawns without a parent; the
  // scale still comes from the template.
  again = ObjectPool::Spawn(spark, Vector3(4, 5, 6), turn);
  EXPECT_EQ(again->parent(), nullptr);
  EXPECT_NEAR(glm::distance(again->transform().position(), Vector3(4, 5, 6)), 0, 1e-5f);
  EXPECT_NEAR(glm::dot(again->transform().rotation(), turn), 1, 1e-5f);
  EXPECT_EQ(again->transform().localScale(), Vector3(2));
}

TEST_F(PoolTest, DespawningWhatThePoolDidNotSpawnDestroysItWithAWarning) {
  eng::testing::LogRecorder log;
  GameObject* stranger = GameObject::Create("stranger");
  // The Ref turns empty when its object is destroyed, which a raw pointer could not show.
  Ref<GameObject> ref = stranger;
  ObjectPool::Despawn(stranger);
  EXPECT_TRUE(log.Has(LogType::Warning, "'stranger' was not spawned by the pool"));
  engine.Frame();
  EXPECT_FALSE(ref) << "destroyed at the end of the frame";

  GameObject* go = ObjectPool::Spawn(spark);
  ObjectPool::Despawn(go);
  // A repeated return is refused with a warning. Unlike the stranger, the instance is not
  // destroyed, and it must not enter the pool a second time.
  ObjectPool::Despawn(go);
  EXPECT_TRUE(log.Has(LogType::Warning, "'spark' is already put away"));
  EXPECT_EQ(ObjectPool::DespawnedCount(spark), 1) << "put away once";
  ObjectPool::Despawn(nullptr);
  EXPECT_TRUE(log.Has(LogType::Warning, "null"));
}

TEST_F(PoolTest, DespawnAllReturnsEverythingInSpawnOrder) {
  std::vector<GameObject*> spawned;
  for (int i = 0; i < 3; ++i) {
    spawned.push_back(ObjectPool::Spawn(spark));
    spawned.back()->setName("spark " + std::to_string(i));
  }
  // Returning the middle one first leaves 0 and 2 for DespawnAll. The put-away order becomes 1, 0,
  // 2, so the spawns below can tell spawn order from reverse order.
  ObjectPool::Despawn(spawned[1]);
  ObjectPool::DespawnAll();
  EXPECT_EQ(ObjectPool::SpawnedCount(spark), 0);
  EXPECT_EQ(ObjectPool::DespawnedCount(spark), 3);
  // The last one put away comes out first; DespawnAll returned 0 before 2.
  EXPECT_EQ(ObjectPool::Spawn(spark), spawned[2]);
  EXPECT_EQ(ObjectPool::Spawn(spark), spawned[0]);
  EXPECT_EQ(ObjectPool::Spawn(spark), spawned[1]);
}

TEST_F(PoolTest, AnInstanceInUseDiesWithItsSceneWhileAPutAwayOneSurvives) {
  SceneManager& scenes = Engine::Scenes();
  scenes.AddToBuild("Scenes/Level.scene", [](Scene&) {});
  scenes.AddToBuild("Scenes/Menu.scene", [](Scene&) {});
  // The short name finds the scene registered as "Scenes/Level.scene".
  Scene* level = scenes.LoadScene("Level");
  GameObject* inUse = ObjectPool::Spawn(spark);
  GameObject* returned = ObjectPool::Spawn(spark);
  EXPECT_EQ(inUse->scene(), level) << "spawned without a parent it joins the active scene";
  ObjectPool::Despawn(returned);
  Ref<GameObject> inUseRef = inUse, returnedRef = returned;

  // Loading Menu destroys Level with the instance in it. The returned one hangs under the pool's
  // root, outside that scene, and lives on; the spawned count must drop although nobody called
  // Despawn.
  Scene* menu = scenes.LoadScene("Menu");
  EXPECT_FALSE(inUseRef);
  EXPECT_TRUE(returnedRef);
  EXPECT_EQ(ObjectPool::SpawnedCount(spark), 0);
  EXPECT_EQ(ObjectPool::DespawnedCount(spark), 1);

  GameObject* reused = ObjectPool::Spawn(spark);
  EXPECT_EQ(reused, returned);
  EXPECT_EQ(reused->scene(), menu);
  EXPECT_TRUE(reused->activeInHierarchy());
  // One spawn in Level and one in Menu on the same component.
  EXPECT_EQ(reused->GetComponent<Effect>()->spawns, 2);
}

TEST_F(PoolTest, OnDespawnMayNotReturnItsObjectTwice) {
  class SelfReturning : public Component, public IPoolable {
   public:
    void OnSpawn() override {}
    // Calls back into the pool while the outer Despawn is still running its hooks. The pool must
    // already treat the object as put away by then, or the calls would recurse without end.
    void OnDespawn() override { ObjectPool::Despawn(gameObject()); }
  };
  Prefab prefab{"loop", [](GameObject& root) { root.AddComponent<SelfReturning>(); }};
  eng::testing::LogRecorder log;
  GameObject* go = ObjectPool::Spawn(prefab);
  ObjectPool::Despawn(go);
  EXPECT_TRUE(log.Has(LogType::Warning, "already put away"));
  EXPECT_EQ(ObjectPool::DespawnedCount(prefab), 1);
  EXPECT_EQ(ObjectPool::Spawn(prefab), go);
  // Had the object been stored twice, this second Spawn would return go again and two users would
  // share it.
  EXPECT_NE(ObjectPool::Spawn(prefab), go) << "put away once, so handed out once";
}

TEST_F(PoolTest, ClearDestroysThePutAwayInstances) {
  GameObject* go = ObjectPool::Spawn(spark);
  Ref<GameObject> ref = go;
  ObjectPool::Despawn(go);
  // Clear takes the pool's key. The frame that follows lets the destruction finish before the Ref
  // is checked.
  ObjectPool::Clear(&spark);
  engine.Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ObjectPool::DespawnedCount(spark), 0);
  // A cleared pool stays usable: the next Spawn builds anew.
  EXPECT_NE(ObjectPool::Spawn(spark), nullptr);
}
