// The window framework: the appear and disappear sequences, child windows, the registry,
// creation from templates.
#include <gmock/gmock.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/feedback/CameraSystem.h"
#include "game/ui/windows/IWindowExtentions.h"
#include "game/ui/windows/WindowSystem.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace flow_test {
namespace {

using namespace VelkGames::Systems::Windows;

// Notes the steps of its sequences; its progress routines end at once unless told to wait.
class StepWindow : public BaseWindow {
 public:
  // Each override appends its step and nothing clears the list, so a window that appears twice
  // shows both runs in order.
  std::vector<std::string> steps;
  // Read by both progress routines, so one number lengthens appearing and disappearing alike. With
  // 0 the loops are skipped and the routines end without waiting.
  int progressFrames = 0;

 protected:
  void Initialize() override { steps.push_back("initialize"); }
  void OnPreAppear() override { steps.push_back("pre appear"); }
  eng::Routine AppearProgress() override {
    steps.push_back("appear progress");
    for (int i = 0; i < progressFrames; ++i) co_await eng::NextFrame{};
  }
  void OnAppearingComplete() override {
    // The only override here that calls its base, and it does so first, so "appeared" is noted
    // after the base has finished its own work.
    BaseWindow::OnAppearingComplete();
    steps.push_back("appeared");
  }
  void OnPreDisappear() override { steps.push_back("pre disappear"); }
  eng::Routine DisappearProgress() override {
    steps.push_back("disappear progress");
    for (int i = 0; i < progressFrames; ++i) co_await eng::NextFrame{};
  }
  void OnDisappearingComplete() override { steps.push_back("disappeared"); }
};

// Two siblings under StepWindow, so the registry can be asked for an exact class, for the shared
// base and for a class that only a sibling could answer.
class OtherWindow final : public StepWindow {};
class DerivedStepWindow final : public StepWindow {};

class WindowFrameworkTest : public FlowTest {
 protected:
  // Boots a scene with the window system and whatever `fill` adds. The order of the two templates
  // matters: a request for StepWindow takes the first that fits, OtherWindow. Windows register
  // only when they start, so tests run a frame before calling Get.
  void StartWindows(std::function<void()> fill = {}) {
    Boot([fill] {
      auto* system = eng::GameObject::Create("WindowSystem")->AddComponent<WindowSystem>();
      system->windowPrefabs = {BareWindowTemplate<OtherWindow>(), BareWindowTemplate<DerivedStepWindow>()};
      if (fill) fill();
    });
    windows = Velk::FindRegistered<WindowSystem>();
    ASSERT_NE(windows, nullptr);
  }

  // Not owned, and null until StartWindows has booted the scene.
  WindowSystem* windows = nullptr;
};

TEST_F(WindowFrameworkTest, AnAppearanceTakesTwoFramesCatchingTouchesFromItsFirstStep) {
  StartWindows([] { eng::GameObject::Create("Window")->AddComponent<StepWindow>(); });
  engine.Frame();
  auto* window = windows->Get<StepWindow>();
  ASSERT_NE(window, nullptr);
  // Switched off by hand so that the check after Appear proves that Appear turns it on, before any
  // frame has run.
  window->Group()->setBlocksRaycasts(false);
  window->Appear();
  EXPECT_TRUE(window->IsAppearing());
  EXPECT_TRUE(window->Group()->blocksRaycasts());
  EXPECT_FALSE(window->IsVisible());
  engine.Frame();
  EXPECT_TRUE(window->IsVisible());
  EXPECT_FALSE(window->IsAppearing());
  EXPECT_THAT(window->steps, ::testing::ElementsAre("initialize", "pre appear", "appear progress", "appeared"));
  EXPECT_FLOAT_EQ(window->Group()->alpha(), 1);  // the base never fades

  // The third argument asks for the object to be deactivated once hidden. Touches pass through at
  // once, although the window counts as visible until the next frame.
  window->Disappear(std::nullopt, std::nullopt, true);
  EXPECT_FALSE(window->Group()->blocksRaycasts());
  EXPECT_TRUE(window->IsVisible());
  engine.Frame();
  EXPECT_FALSE(window->IsVisible());
  EXPECT_FALSE(window->gameObject()->activeSelf());
}

TEST_F(WindowFrameworkTest, AnAppearanceIsRefusedOnlyWhileOneRuns) {
  // Three frames of progress keep the first appearance running while the second Appear and the
  // Disappear arrive.
  StartWindows([] { eng::GameObject::Create("Window")->AddComponent<StepWindow>()->progressFrames = 3; });
  engine.Frame();
  auto* window = windows->Get<StepWindow>();
  window->Appear();
  window->Appear();
  EXPECT_EQ(std::count(window->steps.begin(), window->steps.end(), "pre appear"), 1);
  window->Disappear();  // runs beside the appearance
  EXPECT_TRUE(window->IsAppearing());
  EXPECT_TRUE(window->IsDisappearing());
  // Six frames outlast the 3 progress frames of both sequences, which run side by side.
  engine.RunFrames(6);
  EXPECT_FALSE(window->IsAppearing());
  EXPECT_FALSE(window->IsDisappearing());
  window->Appear();  // a visible window appears again, whole
  EXPECT_EQ(std::count(window->steps.begin(), window->steps.end(), "pre appear"), 2);
}

TEST_F(WindowFrameworkTest, HidingAParentHidesItsChildrenAndEndsAfterTheSlowestOfThem) {
  StartWindows([] {
    auto* parent = eng::GameObject::Create("Parent")->AddComponent<StepWindow>();
    // Lying under the parent's transform is what makes this window one of the parent's Windows().
    auto* child = eng::GameObject::Create("Child", parent->transform())->AddComponent<OtherWindow>();
    // Only the child is slow. The parent's own progress ends at once, so if it is still
    // disappearing after 3 frames, it is waiting for the child.
    child->progressFrames = 5;
  });
  engine.Frame();
  auto* parent = eng::GameObject::Find("Parent")->GetComponent<StepWindow>();
  ASSERT_EQ(parent->Windows().size(), 1u);
  auto* child = dynamic_cast<OtherWindow*>(parent->Windows()[0]);
  ASSERT_NE(child, nullptr);
  parent->Appear();
  // Only the parent was told to appear, and the child comes along; 8 frames cover the child's 5.
  engine.RunFrames(8);
  ASSERT_TRUE(child->IsVisible());
  parent->Disappear(std::nullopt, std::nullopt, true);
  EXPECT_TRUE(child->IsDisappearing());
  engine.RunFrames(3);
  EXPECT_TRUE(parent->IsDisappearing());  // waits for the child
  // With the 3 frames before, 8 in all, past the child's 5 frames of progress.
  engine.RunFrames(5);
  EXPECT_FALSE(parent->IsDisappearing());
  EXPECT_FALSE(child->IsVisible());
  EXPECT_TRUE(child->gameObject()->activeSelf());  // the child is hidden, not deactivated
  EXPECT_FALSE(parent->gameObject()->activeSelf());
}

TEST_F(WindowFrameworkTest, AWindowNotActiveAtStartHidesAndDeactivatesItself) {
  StartWindows([] { eng::GameObject::Create("Window")->AddComponent<StepWindow>()->isActiveAtStart = false; });
  engine.RunFrames(2);
  // By now the object is inactive, and true makes the search include inactive objects.
  auto* window = eng::FindObjectOfType<StepWindow>(true);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->gameObject()->activeSelf());
  // No appearing step is noted: the window goes straight from its set-up to hiding.
  EXPECT_THAT(window->steps, ::testing::ElementsAre("initialize", "pre disappear", "disappear progress", "disappeared"));
}

TEST_F(WindowFrameworkTest, ShowingAWindowCreatedHiddenInTheSameFrameLeavesItUsable) {
  // Its start hides it while the appearance runs; the hiding deactivates it and ends the
  // appearance with it, which must not leave it refusing every later appearance.
  StartWindows();
  auto hidden = WindowTemplate::Of<OtherWindow>(eng::Prefab{"Hidden", [](eng::GameObject& root) {
    auto* made = root.AddComponent<OtherWindow>();
    made->isActiveAtStart = false;
  }});
  auto* window = windows->Create<OtherWindow>(&hidden);
  window->Appear();
  engine.RunFrames(3);
  // The object was deactivated by then, so this call has to switch it on again as well as run the
  // sequence, hence the two checks below.
  window->Appear();
  engine.RunFrames(3);
  EXPECT_TRUE(window->IsVisible());
  EXPECT_TRUE(window->gameObject()->activeSelf());
}

TEST_F(WindowFrameworkTest, ForceGetTwiceInOneFrameMakesTwoWindowsAndGetFindsTheOneRegisteredLast) {
  StartWindows();
  OtherWindow* first = windows->ForceGet<OtherWindow>();
  // ForceGet builds only when no registered window fits. The first one has not started yet, so a
  // second is built.
  OtherWindow* second = windows->ForceGet<OtherWindow>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(windows->Get<OtherWindow>(), nullptr);  // registered only when they start
  engine.Frame();
  EXPECT_EQ(windows->Get<OtherWindow>(), second);
  // Now a registered window is found, so no third is made.
  EXPECT_EQ(windows->ForceGet<OtherWindow>(), second);
  // A later sibling draws on top.
  EXPECT_GT(second->RootRect()->GetSiblingIndex(), first->RootRect()->GetSiblingIndex());
}

TEST_F(WindowFrameworkTest, AWindowOfADerivedClassCountsAsOfItsBaseClass) {
  StartWindows();
  StepWindow* made = windows->ForceGet<StepWindow>();  // the first template making a StepWindow
  ASSERT_NE(made, nullptr);
  // OtherWindow stands first in the list StartWindows sets; swapping the two templates there would
  // change what is made.
  EXPECT_NE(dynamic_cast<OtherWindow*>(made), nullptr);
  engine.Frame();
  EXPECT_EQ(windows->Get<StepWindow>(), made);
  // The registered OtherWindow shares only the base with DerivedStepWindow, so it does not answer
  // for it.
  EXPECT_EQ(windows->Get<DerivedStepWindow>(), nullptr);
  // Makes judges by class alone: these templates carry an empty prefab, and nothing is built from
  // them.
  EXPECT_TRUE(WindowTemplate::Of<DerivedStepWindow>({}).Makes<BaseWindow>());
  EXPECT_FALSE(WindowTemplate::Of<DerivedStepWindow>({}).Makes<OtherWindow>());
}

TEST_F(WindowFrameworkTest, WithoutATemplateNothingIsMadeAndTheErrorNamesTheList) {
  StartWindows();
  // Local to this test, so no template in StartWindows can make it, not even by way of a base
  // class.
  class Unlisted final : public BaseWindow {};
  EXPECT_EQ(windows->ForceGet<Unlisted>(), nullptr);
  EXPECT_TRUE(log.Has(eng::LogType::Error, WindowSystem::MISSING_TEMPLATE_MESSAGE));
  // With no window to act on, Show, Hide and IsVisible must come back quietly, as must the two
  // calls with a null window below.
  windows->Show<Unlisted>();
  windows->Hide<Unlisted>();
  EXPECT_FALSE(windows->IsVisible<Unlisted>());
  IWindowExtentions::Show(nullptr);
  IWindowExtentions::Hide(nullptr);
}

TEST_F(WindowFrameworkTest, AWindowCreatedForTheCameraModeDrawsThroughTheInterfaceCamera) {
  StartWindows([] {
    auto* camera = eng::GameObject::Create("UI Camera")->AddComponent<eng::Camera>();
    camera->gameObject()->setTag("UICamera");
  });
  auto camera = WindowTemplate::Of<OtherWindow>(eng::Prefab{"OnCamera", [](eng::GameObject& root) {
    root.AddComponent<eng::Canvas>();
    root.AddComponent<OtherWindow>()->cameraRenderMode = eng::RenderMode::ScreenSpaceCamera;
  }});
  auto* window = windows->Create<OtherWindow>(&camera);
  ASSERT_NE(window, nullptr);
  // No frame has run since Create, so the mode, the camera and the distance are set while the
  // window is being made.
  EXPECT_EQ(window->Canvas()->renderMode(), eng::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(window->Canvas()->worldCamera(),
            Velk::GetSystem<VelkGames::Systems::Cameras::CameraSystem>()->UICamera());
  EXPECT_FLOAT_EQ(window->Canvas()->planeDistance(), 100);
}

TEST_F(WindowFrameworkTest, TheBlockerIsSwitchedOffWhenAnAppearanceEnds) {
  StartWindows([] {
    auto* window = eng::GameObject::Create("Window")->AddComponent<StepWindow>();
    window->blockerObject = eng::GameObject::Create("Blocker", window->transform());
  });
  engine.Frame();
  auto* window = windows->Get<StepWindow>();
  // Switched on by hand first, so that the last check can only pass if the end of the appearance
  // switched it off.
  window->SetActiveBlocker(true);
  window->Appear();
  // The appearance is still running here. With no progress frames it ends in the next frame, and
  // the blocker goes off with it.
  EXPECT_TRUE(window->blockerObject->activeSelf());
  engine.Frame();
  EXPECT_FALSE(window->blockerObject->activeSelf());
}

TEST_F(WindowFrameworkTest, ADestroyedWindowLeavesTheRegistryUnlessTheHostIsGone) {
  StartWindows([] {
    eng::GameObject::Create("One")->AddComponent<StepWindow>();
    eng::GameObject::Create("Two")->AddComponent<OtherWindow>();
  });
  engine.Frame();
  ASSERT_EQ(windows->Windows().size(), 2u);
  // OtherWindow goes first because it also counts as a StepWindow; after this, Get<StepWindow> can
  // only mean "One". The entry leaves the registry at once, without a frame.
  eng::DestroyImmediate(windows->Get<OtherWindow>()->gameObject());
  EXPECT_EQ(windows->Windows().size(), 1u);
  // At quit the host is shutting down: a window destroyed then does not reach the system.
  engine.Quit();
  eng::DestroyImmediate(windows->Get<StepWindow>()->gameObject());
  EXPECT_TRUE(windows->Windows().empty());  // the entry is dead, not removed: a weak handle
}

}  // namespace
}  // namespace flow_test
