#pragma once
// The appear and disappear sequences every window shares, with the hooks in which each kind
// of window plays its own animation:
//
//   appear:    OnPreAppear, catch touches, children appear, one frame, AppearProgress,
//              wait for the children, visible, OnAppearingComplete
//   disappear: OnPreDisappear, children disappear, let touches through, one frame,
//              DisappearProgress, wait for the children, hidden, OnDisappearingComplete,
//              and deactivate when asked to
//
// The base never touches the group's opacity or its interactable flag: fades belong to the
// progress routines of each kind of window. A window registers with the window system when
// it starts and leaves it when it is destroyed.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/ui/windows/IWindow.h"

namespace VelkGames::Systems::Windows {

// IWindow is a virtual base so role interfaces derived from it (a pop-up's) share this one.
class BaseWindow : public eng::Component, public virtual IWindow {
 public:
  // Editor settings.
  // False: the window hides itself, deactivating its object, right after its initialization.
  bool isActiveAtStart = true;
  eng::RenderMode cameraRenderMode = eng::RenderMode::ScreenSpaceOverlay;
  // A full-screen input blocker inside the window, switched by SetActiveBlocker.
  eng::Ref<eng::GameObject> blockerObject;

  // One-time set-up; any later call does nothing.
  void ForceInitialize();

  eng::RenderMode CameraRenderMode() const override { return cameraRenderMode; }
  bool IsInitialized() const override { return isInitialized_; }
  bool IsVisible() const override { return isVisible_; }
  bool IsAppearing() const override { return isAppearing_; }
  bool IsDisappearing() const override { return isDisappearing_; }
  eng::CanvasGroup* Group() const override { return canvasGroup.get(); }
  eng::Canvas* Canvas() const override { return canvas.get(); }
  eng::RectTransform* RootRect() const override { return rectTransform.get(); }
  std::vector<IWindow*> Windows() const override;

  void SetActive(bool isActive) override;
  void SetInteractible(bool isInteractible) override;
  void SetBlocksRaycasts(bool blocksRaycasts);
  void SetActiveBlocker(bool isActive);

  // Refused while an appearance runs. `delay` and `duration` go unchanged to the children.
  void Appear(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) override;
  // Refused while a disappearance runs.
  void Disappear(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt,
                 bool disActivate = false) override;

 protected:
  // Overrides of these engine hooks call the base first.
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by ForceInitialize once the window's parts are taken.
  virtual void Initialize() {}
  virtual void OnPreAppear() {}
  virtual eng::Routine AppearProgress();
  // Switches the blocker off; an override that wants that calls the base.
  virtual void OnAppearingComplete();
  virtual void OnPreDisappear() {}
  virtual eng::Routine DisappearProgress();
  virtual void OnDisappearingComplete() {}

  bool isVisible_ = false;
  bool isAppearing_ = false;
  bool isDisappearing_ = false;
  eng::Ref<eng::CanvasGroup> canvasGroup;
  eng::Ref<eng::Canvas> canvas;
  eng::Ref<eng::RectTransform> rectTransform;

 private:
  // A child window, held weakly: it may be destroyed before its parent.
  struct ChildWindow {
    eng::Ref<eng::Component> component;
    IWindow* window;
  };

  eng::Routine AppearSequence(std::optional<float> delay, std::optional<float> duration);
  eng::Routine DisappearSequence(std::optional<float> delay, std::optional<float> duration, bool disActivate);
  void CollectChildWindows();
  // Runs a sequence now, or once the window is enabled when asked during its wake.
  void Run(eng::Routine sequence, eng::Routine& pending);
  bool AnyChild(bool (IWindow::*flag)() const) const;

  bool isInitialized_ = false;
  bool isEnabled_ = false;
  eng::Routine pendingAppear;
  eng::Routine pendingDisappear;
  std::vector<ChildWindow> windows;
};

}  // namespace VelkGames::Systems::Windows
