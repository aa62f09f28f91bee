/*
 * Pins down when components receive their lifecycle hooks as objects are created, activated,
 * disabled and destroyed, also when the destruction starts inside a hook. Recorder components
 * write each hook to the shared journal; a test clears it after its setup, acts, runs frames, and
 * compares the order. Ref handles show whether an object still exists, since a raw pointer can't
 * tell. The journal survives from test to test, so a comparison of its whole content needs a clear
 * first.
 */
#include <algorithm>

#include "CoreFixture.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

using namespace eng;

namespace {
std::vector<std::string> Filtered(const std::string& hook) {
  // The dot makes the match exact: ".Update" fits "a.Update" but neither "a.LateUpdate" nor
  // "a.FixedUpdate". The size test in the loop comes first because the unsigned subtraction would
  // wrap on an entry shorter than the suffix.
  const std::string suffix = "." + hook;
  std::vector<std::string> out;
  for (auto& e : Journal())
    if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(e);
  return out;
}
}  // namespace

TEST_F(CoreTest, AddComponentOnActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
  Journal().clear();
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  engine.Frame();
  // Guards the index below. Only the third and the last entry are compared, so the test does not
  // depend on whether this frame takes a fixed step.
  ASSERT_GE(Journal().size(), 4u);
  EXPECT_EQ(Journal()[2], "a.Start");
  EXPECT_EQ(Journal().back(), "a.LateUpdate");
}

TEST_F(CoreTest, AddComponentOnInactiveObjectWaitsForActivation) {
  Journal().clear();
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Recorder>("a");
  engine.Frame();
  EXPECT_TRUE(Journal().empty());
  go->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(CoreTest, ActivationWakesInExecutionOrderAcrossTheHierarchy) {
  Journal().clear();
  // Components are added in the order 0, 999, -999, -10 over two objects, so neither the order of
  // adding nor parent before child gives the expected result. Waking must therefore wait until the
  // builder has finished and then sort the whole tree: -999, -10, 0, 999.
  Prefab prefab{"root", [](GameObject& root) {
                  root.AddComponent<Recorder>("zero", 0);
                  GameObject* child = GameObject::Create("child", &root.transform());
                  child->AddComponent<Recorder>("last", 999);
                  child->AddComponent<Recorder>("first", -999);
                  root.AddComponent<Recorder>("early", -10);
                }};
  Instantiate(prefab);
  EXPECT_EQ(Filtered("Awake"), (std::vector<std::string>{"first.Awake", "early.Awake", "zero.Awake", "last.Awake"}));
  engine.Frame();
  EXPECT_EQ(Filtered("Start"), (std::vector<std::string>{"first.Start", "early.Start", "zero.Start", "last.Start"}));
  EXPECT_EQ(Filtered("Update"),
            (std::vector<std::string>{"first.Update", "early.Update", "zero.Update", "last.Update"}));
}

// Adds a new component from within the update phase; the flag limits it to one spawn, or each
// frame would add another object.
class Spawner : public Component {
 public:
  void Update() override {
    if (!spawned) {
      spawned = true;
      GameObject::Create("late")->AddComponent<Recorder>("late");
    }
  }
  bool spawned = false;
};

TEST_F(CoreTest, ComponentAddedMidFrameStartsAndUpdatesNextFrame) {
  GameObject::Create("s")->AddComponent<Spawner>();
  Journal().clear();
  engine.Frame();
  // Awake and OnEnable run inside AddComponent, in the middle of the spawner's Update. No Start,
  // Update or LateUpdate may follow in the same frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  Journal().clear();
  engine.Frame();
  EXPECT_EQ(Journal().front(), "late.Start");
  // Searched for rather than indexed, since a fixed step may add an entry between Start and
  // Update.
  EXPECT_NE(std::find(Journal().begin(), Journal().end(), "late.Update"), Journal().end());
}

TEST_F(CoreTest, DisableAndEnableCallHooksAndStopUpdates) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("a");
  engine.Frame();
  Journal().clear();
  r->setEnabled(false);
  engine.Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnDisable"}));
  Journal().clear();
  r->setEnabled(true);
  engine.Frame();
  EXPECT_EQ(Journal().front(), "a.OnEnable");
  EXPECT_EQ(Filtered("Start").size(), 0u) << "Start runs once in a component's life";
  EXPECT_EQ(Filtered("Update").size(), 1u);
}

TEST_F(CoreTest, DeactivatingParentDisablesChildrenAndReactivationDoesNotWakeAgain) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", &parent->transform());
  child->AddComponent<Recorder>("c");
  Journal().clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The parent's state changes only the combined activity; the child's own flag stays set, which
  // is why reactivating the parent brings the child back.
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(CoreTest, DestroyWaitsForTheEndOfTheFrameAndHandlesGoEmpty) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("a");
  GameObject* child = GameObject::Create("child", &go->transform());
  // The handles are taken while the objects live, so that they can be asked after the raw pointers
  // have become invalid.
  Ref<GameObject> handle(go);
  Ref<Recorder> componentHandle(r);
  Ref<GameObject> childHandle(child);
  engine.Frame();
  Journal().clear();
  Destroy(go);
  EXPECT_TRUE(handle) << "still there until the end of the frame";
  engine.Frame();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(componentHandle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(Journal().back(), "a.OnDestroy");
  // Only the last two entries count here, so hooks that the frame runs before the destruction do
  // not matter.
  EXPECT_EQ(*(Journal().end() - 2), "a.OnDisable");
}

TEST_F(CoreTest, DestroyImmediateRemovesAtOnceAndADestroyedSlotIsNotConfusedWithANewObject) {
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> handle(a);
  DestroyImmediate(a);
  EXPECT_FALSE(handle);
  GameObject* b = GameObject::Create("b");  // likely reuses a's slot
  // A handle that compared nothing but the slot would come back to life here and point to b.
  EXPECT_FALSE(handle);
  EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(CoreTest, DestroyingAComponentLeavesTheObject) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("a");
  engine.Frame();
  Destroy(r);
  // Until the end of the frame the component can still be looked up, just like an object passed to
  // Destroy.
  EXPECT_EQ(go->GetComponent<Recorder>(), r);
  engine.Frame();
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(Ref<GameObject>(go));
}

TEST_F(CoreTest, ComponentDestroyedBeforeItStartsNeverStarts) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  Journal().clear();
  DestroyImmediate(go);
  // This frame would run a Start still waiting for the component; the journal must show none.
  // OnDisable and OnDestroy come all the same, because the component was already awake and
  // enabled.
  engine.Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(CoreTest, FindingComponentsRespectsActivity) {
  GameObject* root = GameObject::Create("root");
  GameObject* hidden = GameObject::Create("hidden", &root->transform());
  hidden->AddComponent<Recorder>("h");
  hidden->setTag("Marked");
  hidden->SetActive(false);
  GameObject* shown = GameObject::Create("shown", &root->transform());
  shown->AddComponent<Recorder>("s");

  // The inactive child was created first, so it wins as soon as inactive objects are included, and
  // the default search has to pass over it to reach "s".
  EXPECT_EQ(root->GetComponentInChildren<Recorder>()->label(), "s");
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true)->label(), "h");
  EXPECT_EQ(hidden->GetComponentInParent<Recorder>(), nullptr);
  // The upward search begins at the object itself: root has no Recorder, so "h" can only come from
  // hidden.
  EXPECT_EQ(hidden->GetComponentInParent<Recorder>(true)->label(), "h");
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(GameObject::FindWithTag("Marked"), nullptr);
  hidden->SetActive(true);
  // The tag was set before the object was deactivated and is still found once it is active again.
  EXPECT_EQ(GameObject::FindWithTag("Marked"), hidden);
  EXPECT_EQ(root->transform().Find("shown"), &shown->transform());
}

TEST_F(CoreTest, ApplicationNoticesReachActiveComponents) {
  GameObject::Create("a")->AddComponent<Recorder>("a");
  GameObject* off = GameObject::Create("off");
  off->AddComponent<Recorder>("off");
  off->SetActive(false);
  Journal().clear();
  backend.InjectPause(true);
  backend.InjectPause(false);
  engine.Frame();
  engine.Quit();
  // The inactive object was created second, so a notice that reached it after a would stand at
  // index 1, or at the back for Quit.
  EXPECT_EQ(Journal()[0], "a.Pause");
  EXPECT_EQ(Journal()[1], "a.Resume");
  EXPECT_EQ(Journal().back(), "a.Quit");
  EXPECT_TRUE(engine.isQuitting());
}

// Removes itself in its first hook, while the AddComponent call that woke it has not yet returned.
class SelfDestroyer : public Component {
 public:
  void Awake() override { DestroyImmediate(this); }
};

// Destroys the whole object while it is still being activated, with a second component on it.
class ObjectDestroyerOnEnable : public Component {
 public:
  void OnEnable() override { DestroyImmediate(gameObject()); }
};

TEST_F(CoreTest, AHookThatDestroysAtOnceIsSafe) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<SelfDestroyer>();
  EXPECT_EQ(a->GetComponent<SelfDestroyer>(), nullptr);
  Prefab prefab{"p", [](GameObject& root) {
                  root.AddComponent<ObjectDestroyerOnEnable>();
                  root.AddComponent<Recorder>("after");
                }};
  // The copy dies during its own activation, before Instantiate returns, so the handle must read
  // empty.
  Ref<GameObject> copy(Instantiate(prefab));
  EXPECT_FALSE(copy);
  // Further frames would run hooks still queued for the destroyed components.
  engine.RunFrames(2);
}

class SiblingDestroyer : public Component {
 public:
  GameObject* victim = nullptr;
  void OnDisable() override { DestroyImmediate(victim); }
  void OnDestroy() override { DestroyImmediate(victim->GetComponent<Recorder>()); }
};

TEST_F(CoreTest, HooksThatDestroyPartOfADyingHierarchyAreSafe) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", &root->transform());
  child->AddComponent<Recorder>("child");
  // Setting victim after AddComponent is early enough, since the class overrides only OnDisable
  // and OnDestroy.
  root->AddComponent<SiblingDestroyer>()->victim = child;
  Journal().clear();
  DestroyImmediate(root);
  // The root's teardown and the sibling's hooks both reach the child, yet each of its hooks may
  // appear only once.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
}
