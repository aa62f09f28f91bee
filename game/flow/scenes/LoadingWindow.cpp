/*
 * Drives the window's opacity through its canvas group's alpha. The pre-steps set the starting
 * value at once, and the progress routines then tween to the opposite end, so a fade starts from a
 * known value.
 */
#include "game/flow/scenes/LoadingWindow.h"

#include "engine/tween/Tweens.h"

namespace VelkGames::Systems::Scenes {

void LoadingWindow::SetCanvasGroupAlpha(float alpha) {
  if (canvasGroup) canvasGroup->setAlpha(alpha);
}

void LoadingWindow::Initialize() { SetCanvasGroupAlpha(1); }
void LoadingWindow::OnPreAppear() { SetCanvasGroupAlpha(0); }
void LoadingWindow::OnPreDisappear() { SetCanvasGroupAlpha(1); }

eng::Routine LoadingWindow::AppearProgress() { co_await FadeTo(1); }

eng::Routine LoadingWindow::DisappearProgress() {
  // Touches stay blocked until the screen below is fully uncovered.
  SetBlocksRaycasts(true);
  co_await FadeTo(0);
}

eng::Routine LoadingWindow::FadeTo(float alpha) {
  eng::Ref<eng::CanvasGroup> group = canvasGroup;
  // Without a canvas group there is nothing to fade and the routine ends at once.
  if (!group) co_return;
  eng::Tween fade = eng::Tweens::To<float>([group] { return group->alpha(); },
                                           [group](float a) { group->setAlpha(a); }, alpha, FADE_DURATION)
                        .SetEase(eng::Ease::Linear)
                        .SetId(group.get())
                        .SetLink([group] { return static_cast<bool>(group); });
  // Watching only the active flag ends the wait however the tween ends.
  co_await eng::Until{[fade] { return !fade.IsActive(); }};
}

}  // namespace VelkGames::Systems::Scenes
