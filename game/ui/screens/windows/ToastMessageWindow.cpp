/*
 * Plays the toast as two independent animations, a fade on the canvas group and a slide on the
 * panel, each killed through its own target before it restarts.
 */
#include "game/ui/screens/windows/ToastMessageWindow.h"

#include "engine/animation/UiTweens.h"
#include "engine/tween/Tweens.h"

namespace VelkGames::Systems::Windows::MainUIWindows {

void ToastMessageWindow::ShowPanel(const std::string& message) {
  if (eng::CanvasGroup* group = textCanvasGroup.get()) {
    eng::Tweens::Kill(group);
    group->setAlpha(0);
    eng::Sequence fade = eng::Tweens::Sequence();
    // The group is the sequence's id, which is how the Kill calls here and in OnDisable find it.
    fade.SetId(group);
    fade.Append(eng::DOFade(*group, 1, FADE_TIME)).AppendInterval(HOLD_TIME).Append(eng::DOFade(*group, 0, FADE_TIME));
  }
  if (toastText) toastText->setText(message);
  if (eng::RectTransform* panel = textPanelRectTransform.get()) {
    eng::Tweens::Kill(panel);
    panel->setAnchoredPosition({0, SLIDE_START_Y});
    // The slide takes 2.0 s but the fade is over after 0.1 + 1.2 + 0.1 = 1.4 s, so the strip
    // vanishes before it comes to rest.
    eng::DOAnchorPos(*panel, {0, 0}, SLIDE_TIME);
  }
}

void ToastMessageWindow::OnDisable() {
  BaseWindow::OnDisable();
  eng::Tweens::Kill(textCanvasGroup.get());
  eng::Tweens::Kill(textPanelRectTransform.get());
}

}  // namespace VelkGames::Systems::Windows::MainUIWindows
