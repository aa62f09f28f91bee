/*
 * Answers a refused tap with a short text bubble over the hole. Each event passes two gates, the
 * hints switch and a quiet time since the last bubble, before a TextFeedback is taken from the
 * pool, set up and shown. Refusals within the quiet time are dropped, not queued, and do not
 * prolong it.
 */
#include "game/ui/screens/feedback/RefusedTapBubbles.h"

#include "engine/base/Time.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"
#include "game/ui/screens/feedback/FeedbackSystem.h"
#include "game/ui/screens/templates/UiLook.h"
#include "game/ui/screens/tutorial/TutorialSystem.h"

namespace VelkGames::Systems::Feedback {

using EventSystem::EventManager;
using Tavron::Inputts::TapRefusedEvent;

namespace {
constexpr float BUBBLE_SCALE = 0.8f;
constexpr int BUBBLE_SWINGS = 3;  // a short shake: the tap was heard, it just did nothing
}  // namespace

const char* RefusedTapBubbles::TextFor(TapRefusedEvent::Reason reason) {
  switch (reason) {
    case TapRefusedEvent::Reason::Covered: return COVERED_TEXT;
    case TapRefusedEvent::Reason::TooFar: return TOO_FAR_TEXT;
    case TapRefusedEvent::Reason::NoScrew: return NO_SCREW_TEXT;
  }
  return "";
}

void RefusedTapBubbles::OnEnable() {
  EventManager::RegisterHandler<TapRefusedEvent, &RefusedTapBubbles::OnTapRefusedEvent>(this);
}

void RefusedTapBubbles::OnDisable() {
  EventManager::UnregisterHandler<TapRefusedEvent, &RefusedTapBubbles::OnTapRefusedEvent>(this);
}

void RefusedTapBubbles::OnTapRefusedEvent(const TapRefusedEvent& e) {
  auto* tutorials = Velk::FindRegistered<Tutorial::TutorialSystem>();
  // Only a tutorial system that says no holds the bubble back; with none registered it still
  // shows.
  if (tutorials && !tutorials->HintsEnabled()) return;
  // Real time, so the quiet time does not stretch when game time slows or stops.
  const double now = eng::Time::realtimeSinceStartup();
  if (now - lastShown_ < QUIET_TIME) return;
  auto* feedbacks = Velk::FindRegistered<FeedbackSystem>();
  TextFeedback* bubble = feedbacks ? feedbacks->Create<TextFeedback>() : nullptr;
  if (!bubble) return;
  // Stamped only once a bubble exists, so a failed Create does not silence the next tap.
  lastShown_ = now;
  // Set after Create, because spawning resets the colour to black.
  bubble->Color = e.reason == TapRefusedEvent::Reason::NoScrew ? UI::Look::INK : UI::Look::DANGER;
  // Scale, angle, swings, drift and fade are all given, since a pooled bubble keeps what its last
  // user chose.
  bubble->SetText(TextFor(e.reason))
      .SetAppearPosition(e.holePosition)
      .SetScale(BUBBLE_SCALE)
      .SetRotationAngle(12)
      .SetRotationRepeat(BUBBLE_SWINGS)
      .SetDisappearAncOffset({0, 60})
      .SetFadeOffOnDisappear(true)
      .Show();
}

}  // namespace VelkGames::Systems::Feedback
