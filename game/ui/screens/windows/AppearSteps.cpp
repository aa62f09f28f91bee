/*
 * Each step builds a tween for its element, or an empty one when the element is missing, and
 * AppendStep adds it so that the sequence lasts equally long either way.
 */
#include "game/ui/screens/windows/AppearSteps.h"

#include "engine/animation/TransformTweens.h"
#include "engine/animation/UiTweens.h"

namespace VelkGames::Systems::Windows::MainUIWindows::AppearSteps {

namespace {

void AppendStep(eng::Sequence& sequence, eng::Tween step, float duration, std::function<void()> onEnd) {
  if (step.IsActive()) {
    if (onEnd) step.OnComplete(std::move(onEnd));
    sequence.Append(step);
    return;
  }
  // An empty tween has no completion to carry onEnd, so a pause and a callback replace it: without
  // a background, onEnd runs after 0.2 s.
  sequence.AppendInterval(duration);
  if (onEnd) sequence.AppendCallback(std::move(onEnd));
}

}  // namespace

void FadeInBackground(eng::Sequence& sequence, eng::Image* background, std::function<void()> onEnd) {
  eng::Tween fade = background ? eng::DOFade(*background, BACKGROUND_ALPHA, BACKGROUND_TIME) : eng::Tween();
  AppendStep(sequence, fade, BACKGROUND_TIME, std::move(onEnd));
}

void ShowContent(eng::Sequence& sequence, eng::CanvasGroup* content) {
  eng::Tween fade = content ? eng::DOFade(*content, 1, CONTENT_TIME) : eng::Tween();
  AppendStep(sequence, fade, CONTENT_TIME, {});
}

// Only the end scale is set here, so the caller must have shrunk the element beforehand. The
// out-back ease overshoots 1 briefly before settling.
void PopIn(eng::Sequence& sequence, eng::GameObject* element, std::function<void()> onEnd) {
  eng::Tween pop = element ? eng::DOScale(element->transform(), 1.0f, POP_TIME).SetEase(eng::Ease::OutBack)
                           : eng::Tween();
  AppendStep(sequence, pop, POP_TIME, std::move(onEnd));
}

}  // namespace VelkGames::Systems::Windows::MainUIWindows::AppearSteps
