/*
 * Checks loading, unloading and switching of scenes, and which objects survive these steps. The
 * fixture registers three scenes whose builders create their objects in code, and adds listeners
 * that write load and unload notices into the same journal as the Recorder hooks, so one
 * comparison covers both. New objects go to the active scene, so many tests depend on which scene
 * is active when they call Create. The instantiation of prefabs is tested here too.
 */
#include "CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"

using namespace eng;

namespace {
class SceneTest : public CoreTest {
 protected:
  // Runs before each test on a fresh engine, so the scenes and listeners are registered anew. The
  // clear at the end drops entries left by earlier tests.
  void SetUp() override {
    scenes().AddToBuild("Scenes/Start.scene", [](Scene&) {
      GameObject::Create("systems")->AddComponent<Recorder>("start");
    });
    scenes().AddToBuild("Scenes/Level.scene", [](Scene&) {
      GameObject::Create("board")->AddComponent<Recorder>("level");
    });
    scenes().AddToBuild("Scenes/UI.scene", [](Scene&) {});
    scenes().AddSceneLoaded([](Scene& s) { Journal().push_back("loaded " + s.name()); });
    scenes().AddSceneUnloaded([](Scene& s) { Journal().push_back("unloaded " + s.name()); });
    Journal().clear();
  }
  // Reached through a static function of Engine rather than the fixture's member, so it needs a
  // live engine.
  SceneManager& scenes() { return Engine::Scenes(); }
};
}  // namespace

TEST_F(SceneTest, SynchronousLoadWakesItsObjectsThenNotifies) {
  Scene* scene = scenes().LoadScene("Start");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->path(), "Scenes/Start.scene");
  EXPECT_EQ(scenes().GetActiveScene(), scene);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"start.Awake", "start.OnEnable", "loaded Start"}));
}

TEST_F(SceneTest, UnknownSceneIsRefused) {
  EXPECT_EQ(scenes().LoadScene("Nowhere"), nullptr);
  EXPECT_EQ(scenes().LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneTest, AsyncAdditiveLoadCompletesOverFramesWithProgress) {
  scenes().LoadScene("Start");
  scenes().SetAsyncFrames(3);
  // A scene can be named by its full path, as here, or by the short name taken from it, as in
  // "Level".
  auto op = scenes().LoadSceneAsync("Scenes/Level.scene", LoadSceneMode::Additive);
  ASSERT_TRUE(op);
  std::vector<float> progress;
  while (!op->isDone()) {
    engine.Frame();
    progress.push_back(op->progress());
  }
  // One value was stored per frame, so the count equals the number set with SetAsyncFrames.
  EXPECT_EQ(progress.size(), 3u);
  EXPECT_LT(progress[0], progress[1]);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(scenes().sceneCount(), 2);
  EXPECT_EQ(scenes().GetActiveScene()->name(), "Start") << "additive loads leave the active scene";
  ASSERT_TRUE(scenes().SetActiveScene(scenes().GetSceneByName("Level")));
  GameObject* made = GameObject::Create("made");
  EXPECT_EQ(made->scene()->name(), "Level");
}

TEST_F(SceneTest, UnloadDestroysTheScenesObjectsButNotSurvivors) {
  scenes().LoadScene("Start");
  scenes().LoadScene("Level", LoadSceneMode::Additive);
  Scene* level = scenes().GetSceneByName("Level");
  // Created while Start is still the active scene, so unloading Level must not touch it.
  GameObject* keeper = GameObject::Create("keeper");
  scenes().SetActiveScene(level);
  GameObject* doomed = GameObject::Create("doomed");
  GameObject* survivor = GameObject::Create("survivor");
  // survivor was created in Level like doomed; only this call saves it from the unload.
  DontDestroyOnLoad(survivor);
  Ref<GameObject> doomedRef(doomed), survivorRef(survivor), keeperRef(keeper);

  Journal().clear();
  auto op = scenes().UnloadSceneAsync(level);
  ASSERT_TRUE(engine.RunUntil([&] { return op->isDone(); }, 10));
  EXPECT_FALSE(doomedRef);
  EXPECT_TRUE(survivorRef);
  EXPECT_TRUE(keeperRef);
  std::vector<std::string> teardown;
  // The frames run while waiting add Start and update entries of components still alive. Searching
  // for "Update" also drops FixedUpdate and LateUpdate. The search heeds case, so a wrong
  // "start.OnDisable" would stay and fail the comparison.
  for (auto& e : Journal())
    if (e.find("Update") == std::string::npos && e.find("Start") == std::string::npos) teardown.push_back(e);
  EXPECT_EQ(teardown, (std::vector<std::string>{"level.OnDisable", "level.OnDestroy", "unloaded Level"}));
  // Level was active when it was unloaded, so the role has to pass to the scene that remains.
  EXPECT_EQ(scenes().GetActiveScene()->name(), "Start");
}

TEST_F(SceneTest, SingleLoadReplacesEverySceneButTheSurvivors) {
  scenes().LoadScene("Start");
  GameObject* survivor = GameObject::Create("survivor");
  DontDestroyOnLoad(survivor);
  scenes().LoadScene("Level", LoadSceneMode::Single);
  EXPECT_EQ(scenes().sceneCount(), 1);
  EXPECT_TRUE(Ref<GameObject>(survivor));
  EXPECT_TRUE(survivor->activeInHierarchy());
}

TEST_F(SceneTest, InstantiateUnderAParentOrAtAPose) {
  Prefab prefab{"thing", [](GameObject& root) {
                  root.transform().setLocalPosition({1, 0, 0});
                  GameObject::Create("part", &root.transform())->AddComponent<Recorder>("part");
                }};
  GameObject* parent = GameObject::Create("parent");
  parent->transform().setPosition({0, 5, 0});
  GameObject* a = Instantiate(prefab, &parent->transform());
  EXPECT_EQ(a->parent(), parent);
  // The builder's local position is kept under the parent: (0, 5, 0) plus (1, 0, 0) gives (1, 5,
  // 0).
  EXPECT_FLOAT_EQ(a->transform().position().y, 5.0f);
  EXPECT_FLOAT_EQ(a->transform().position().x, 1.0f);
  GameObject* b = Instantiate(prefab, Vector3(0, 0, 9), QuaternionIdentity());
  EXPECT_FLOAT_EQ(b->transform().position().z, 9.0f);
  EXPECT_TRUE(b->activeInHierarchy());
  Prefab inactive = prefab;
  inactive.activeRoot = false;
  Journal().clear();
  GameObject* c = Instantiate(inactive);
  EXPECT_FALSE(c->activeSelf());
  // The part's own object is active, but an inactive root above it keeps its Recorder from waking.
  EXPECT_TRUE(Journal().empty());
  // A prefab without a builder gives null instead of an empty object.
  EXPECT_EQ(Instantiate(Prefab{}), nullptr);
}

TEST_F(SceneTest, ARootMovesBetweenLoadedScenes) {
  Scene* start = scenes().LoadScene("Start");
  Scene* level = scenes().LoadScene("Level", LoadSceneMode::Additive);
  GameObject* go = GameObject::Create("mover");
  EXPECT_EQ(go->scene(), start);
  EXPECT_TRUE(scenes().MoveGameObjectToScene(go, level));
  EXPECT_EQ(go->scene(), level);
  GameObject* child = GameObject::Create("child", &go->transform());
  EXPECT_FALSE(scenes().MoveGameObjectToScene(child, start)) << "only roots move";
  Ref<GameObject> handle(go);
  scenes().UnloadSceneImmediate(level);
  // The mover was created in Start, so its end along with Level proves that it had changed scenes.
  EXPECT_FALSE(handle);
}
