/*
 * Sends a rate-us request a fixed delay after the won screen begins to appear, provided that
 * screen is still visible by then.
 */
#include "game/publishing/rateus/RateUsPrompt.h"

#include "engine/core/Find.h"
#include "engine/routine/Awaitables.h"
#include "game/framework/events/EventManager.h"
#include "game/publishing/RateUsHandler.h"
#include "game/ui/screens/windows/GameWonWindow.h"

namespace VelkGames::RateUs {

namespace {
using Systems::EventSystem::EventManager;
using Systems::Windows::MainUIWindows::GameWonWindow;
using Systems::Windows::MainUIWindows::GameWonWindowPreAppearEvent;
}  // namespace

void RateUsPrompt::OnEnable() {
  EventManager::RegisterHandler<GameWonWindowPreAppearEvent, &RateUsPrompt::OnWonScreenAppearing>(this);
}

void RateUsPrompt::OnDisable() {
  EventManager::UnregisterHandler<GameWonWindowPreAppearEvent, &RateUsPrompt::OnWonScreenAppearing>(this);
}

void RateUsPrompt::OnWonScreenAppearing(const GameWonWindowPreAppearEvent& /*e*/) {
  // Restarts the delay, so two appearances give one request: if the screen appears again after 0.5
  // seconds, the request goes out 1.7 seconds after the first.
  StopAllCoroutines();
  StartCoroutine(RequestAfterDelay());
}

eng::Routine RateUsPrompt::RequestAfterDelay() {
  co_await eng::RealSeconds{DELAY_SECONDS};
  // Looked up after the wait, since the screen may have been destroyed or replaced during it.
  auto* won = eng::FindObjectOfType<GameWonWindow>();
  if (!won || !won->IsVisible()) co_return;
  ++requests;
  RequestRateUsEvent::Create()->Send();
}

}  // namespace VelkGames::RateUs
