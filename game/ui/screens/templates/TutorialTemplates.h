#pragma once
// The hand tutorials' templates and the feedback bubbles' templates, built in code. The
// hand is the backend's "hand" picture, the bubbles are white pills or the "emoji:N" faces:
// no picture files.
//
// A tutorial fills the safe area it is spawned into and catches no touch: the player's
// finger goes through it to the board.
#include <vector>

#include "engine/core/Prefab.h"
#include "game/ui/windows/WindowTemplate.h"

namespace VelkGames::UI::Templates {

inline constexpr const char* HAND_SPRITE = "hand";

eng::Prefab TapHandTutorialTemplate();
eng::Prefab SwipeHandTutorialTemplate();
eng::Prefab EightSlideHandTutorialTemplate();
eng::Prefab InfoTutorialTemplate();
// The four tutorials, for the tutorial system's template list.
std::vector<Systems::Windows::WindowTemplate> TutorialTemplates();

eng::Prefab TextFeedbackTemplate();
eng::Prefab EmojiFeedbackTemplate();
// The two bubbles, for the feedback system's template list.
std::vector<Systems::Windows::WindowTemplate> FeedbackTemplates();

}  // namespace VelkGames::UI::Templates
