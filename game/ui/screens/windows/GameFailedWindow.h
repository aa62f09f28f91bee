#pragma once
// The level-failed screen. It says why the level was lost (no free hole left, or the clock
// ran out), fades in like the won screen, and lets its retry button take a click only once
// the button has popped in. The click reloads the same level, switches itself off and
// raises the window's blocker until the next appearance completes.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/windows/BaseWindow.h"

namespace VelkGames::Systems::Windows::MainUIWindows {

class GameFailedWindow : public BaseWindow {
 public:
  // Set by the template.
  eng::Ref<eng::Image> _bgImage;
  eng::Ref<eng::CanvasGroup> _safeAreaCanvasGroup;
  eng::Ref<eng::GameObject> _infoImageParent;
  eng::Ref<eng::Button> _RetryButtonImage;
  eng::Ref<eng::GameObject> outOfSpace;
  eng::Ref<eng::GameObject> outOfTime;

  // Null when the template gave no retry button.
  eng::Transform* RetryButtonTransform() const;

  // Bound to the retry button's click.
  void _RetryButton();

 protected:
  void Initialize() override;
  void OnEnable() override;
  void OnPreAppear() override;
  eng::Routine AppearProgress() override;

 private:
  void ShowFailureReason();
  void SetRetryButtonInteractable(bool interactable);
};

}  // namespace VelkGames::Systems::Windows::MainUIWindows
