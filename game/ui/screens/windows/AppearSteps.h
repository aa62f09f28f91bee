#pragma once
// The steps the won and failed screens play as they appear, one after another in one
// sequence. A step whose element is missing still takes its time and still runs its
// ending, so the screen keeps its rhythm and its button always becomes usable.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace VelkGames::Systems::Windows::MainUIWindows::AppearSteps {

inline constexpr float BACKGROUND_ALPHA = 0.8f;
inline constexpr float BACKGROUND_TIME = 0.2f;
inline constexpr float CONTENT_TIME = 0.001f;
inline constexpr float POP_TIME = 0.5f;

// Background alpha to 0.8 over 0.2 s (the default ease).
void FadeInBackground(eng::Sequence& sequence, eng::Image* background, std::function<void()> onEnd = {});
// The content group's alpha to 1 at once (over 0.001 s).
void ShowContent(eng::Sequence& sequence, eng::CanvasGroup* content);
// An element's scale from zero to 1 over 0.5 s with an out-back ease.
void PopIn(eng::Sequence& sequence, eng::GameObject* element, std::function<void()> onEnd = {});

}  // namespace VelkGames::Systems::Windows::MainUIWindows::AppearSteps
