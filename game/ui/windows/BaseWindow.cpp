/*
 * Carries a window through set-up, appearing, disappearing and teardown. Appear and Disappear
 * build a routine and pass it to Run, which starts it or parks it until OnEnable. The routines
 * raise a flag while they run, pass the request on to the child windows, and poll the children's
 * flags before they finish. Those flags also refuse a repeated request, so OnDisable has to clear
 * them when it cuts a routine short.
 */
#include "game/ui/windows/BaseWindow.h"

#include <algorithm>

#include "game/framework/SingletonComponent.h"
#include "game/framework/Velk.h"
#include "game/ui/windows/WindowSystem.h"

namespace VelkGames::Systems::Windows {

void BaseWindow::ForceInitialize() {
  if (isInitialized_) return;
  isInitialized_ = true;  // first, so a call made from inside the set-up does nothing
  eng::GameObject& self = *gameObject();
  // Every window needs both; a window built without them gets them, as a required part would.
  canvasGroup = self.GetComponent<eng::CanvasGroup>();
  if (!canvasGroup) canvasGroup = self.AddComponent<eng::CanvasGroup>();
  canvas = self.GetComponent<eng::Canvas>();
  rectTransform = &eng::RectTransform::Of(self);
  CollectChildWindows();
  Initialize();
  // During the wake this is parked by Run: Awake leads here, Disappear fills pendingDisappear, and
  // OnEnable starts it. The ForceInitialize call inside Disappear returns at once because the flag
  // is already up.
  if (!isActiveAtStart) Disappear(std::nullopt, std::nullopt, true);
}

// Runs once, during set-up, so a child window added later does not take part in the sequences.
// Inactive children are included, since they may be switched on by their own Appear.
void BaseWindow::CollectChildWindows() {
  windows.clear();
  for (IWindow* found : gameObject()->GetComponentsInChildren<IWindow>(true)) {
    // IWindow is not a component, so the cast supplies the object whose lifetime the weak
    // reference can follow.
    auto* component = dynamic_cast<eng::Component*>(found);
    if (!component || component->gameObject() == gameObject()) continue;  // the window's own rectangle
    windows.push_back({eng::Ref<eng::Component>(component), found});
  }
}

std::vector<IWindow*> BaseWindow::Windows() const {
  std::vector<IWindow*> live;
  for (const ChildWindow& child : windows)
    if (child.component) live.push_back(child.window);
  return live;
}

bool BaseWindow::AnyChild(bool (IWindow::*flag)() const) const {
  // A destroyed child counts as false, so the waits in the sequences cannot hang on one.
  return std::any_of(windows.begin(), windows.end(),
                     [flag](const ChildWindow& child) { return child.component && (child.window->*flag)(); });
}

void BaseWindow::SetActive(bool isActive) { gameObject()->SetActive(isActive); }

void BaseWindow::SetInteractible(bool isInteractible) {
  if (canvasGroup) canvasGroup->setInteractable(isInteractible);
}

void BaseWindow::SetBlocksRaycasts(bool blocksRaycasts) {
  if (canvasGroup) canvasGroup->setBlocksRaycasts(blocksRaycasts);
}

void BaseWindow::SetActiveBlocker(bool isActive) {
  if (eng::GameObject* blocker = blockerObject.get()) blocker->SetActive(isActive);
}

void BaseWindow::Appear(std::optional<float> delay, std::optional<float> duration) {
  ForceInitialize();
  if (isAppearing_) return;
  // The object has to be active before Run, because routines start only on enabled components.
  SetActive(true);
  Run(AppearSequence(delay, duration), pendingAppear);
}

void BaseWindow::Disappear(std::optional<float> delay, std::optional<float> duration, bool disActivate) {
  if (isDisappearing_) return;
  ForceInitialize();
  Run(DisappearSequence(delay, duration, disActivate), pendingDisappear);
}

void BaseWindow::Run(eng::Routine sequence, eng::Routine& pending) {
  // The wake hook comes before the window is enabled, and routines start only on enabled
  // components: a sequence asked for then (a window hidden at start) waits for the enable.
  if (!isEnabled_ && gameObject()->activeInHierarchy() && enabled()) {
    pending = std::move(sequence);
    return;
  }
  StartCoroutine(std::move(sequence));
}

eng::Routine BaseWindow::AppearSequence(std::optional<float> delay, std::optional<float> duration) {
  isAppearing_ = true;
  OnPreAppear();
  SetBlocksRaycasts(true);
  // Children start before this window's own animation, so both play side by side; the wait further
  // down holds the end back for the slowest child.
  for (IWindow* child : Windows()) child->Appear(delay, duration);
  co_await eng::NextFrame{};
  co_await AppearProgress();
  co_await eng::While{[this] { return AnyChild(&IWindow::IsAppearing); }};
  SetBlocksRaycasts(true);
  isVisible_ = true;
  // The flag is lowered before the hook, so an override of OnAppearingComplete can ask for a new
  // appearance without being refused.
  isAppearing_ = false;
  OnAppearingComplete();
}

eng::Routine BaseWindow::DisappearSequence(std::optional<float> delay, std::optional<float> duration,
                                           bool disActivate) {
  isDisappearing_ = true;
  OnPreDisappear();
  // Children are told not to deactivate themselves; only the window that was asked to does so, and
  // its children go inactive with it.
  for (IWindow* child : Windows()) child->Disappear(delay, duration, false);
  SetBlocksRaycasts(false);
  co_await eng::NextFrame{};
  co_await DisappearProgress();
  co_await eng::While{[this] { return AnyChild(&IWindow::IsDisappearing); }};
  isDisappearing_ = false;
  isVisible_ = false;
  OnDisappearingComplete();
  SetBlocksRaycasts(false);
  // Comes last because deactivation ends the window's routines, this one included.
  if (disActivate) SetActive(false);
}

eng::Routine BaseWindow::AppearProgress() { co_await eng::NextFrame{}; }
eng::Routine BaseWindow::DisappearProgress() { co_await eng::NextFrame{}; }

void BaseWindow::OnAppearingComplete() { SetActiveBlocker(false); }

void BaseWindow::Awake() { ForceInitialize(); }

void BaseWindow::OnEnable() {
  // Set before the parked routines start, so that a Run call made from inside one of them is not
  // parked again.
  isEnabled_ = true;
  if (pendingAppear) StartCoroutine(std::move(pendingAppear));
  if (pendingDisappear) StartCoroutine(std::move(pendingDisappear));
}

// The window system may already have found this window in its own scan; Add ignores a second
// registration.
void BaseWindow::Start() { Velk::GetSystem<WindowSystem>()->Add(this); }

void BaseWindow::OnDisable() {
  isEnabled_ = false;
  // Deactivation ends the window's routines, a running sequence with them; its flag must not
  // stay up, or every later appearance (or disappearance) would be refused.
  isAppearing_ = false;
  isDisappearing_ = false;
}

void BaseWindow::OnDestroy() {
  // At shutdown the Velk instance may already be gone, and a window being destroyed must not go
  // looking for systems through it.
  if (!Utilities::SingletonComponent<Velk>::HasInstance()) return;
  if (WindowSystem* system = Velk::FindRegistered<WindowSystem>()) system->Remove(this);
}

}  // namespace VelkGames::Systems::Windows
