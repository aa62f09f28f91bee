/*
 * Keeps a number on screen in step with a balance that has already changed in the save. Enabling
 * the panel reads the balance once and subscribes to the currency; from then on the shown number
 * moves only by the changes it is told. A plain change is counted at once, while a flow first
 * sends coins and is counted when they land. Disabling ends a running count and drops the
 * subscriptions.
 */
#include "game/economy/CurrencyPanelHandler.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/RectTransform.h"
#include "game/app/helpers/FloatExtentions.h"
#include "game/economy/CurrencyFormat.h"
#include "game/economy/CurrencyParticleFlow.h"
#include "game/economy/CurrencySystem.h"
#include "game/feedback/sound/SoundSystem.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"

namespace VelkGames::UI::Currency {

namespace {
using Systems::Currency::Events::CurrencySpentEvent;
using Systems::Currency::Events::IsCurrencyEnoughEvent;
using Systems::EventSystem::EventManager;
}  // namespace

void CurrencyPanelHandler::OnEnable() {
  // A failed lookup leaves currencyData null, so the next enabling tries again.
  if (!currencyData && !currencyKey.empty())
    if (auto* system = Systems::Velk::FindRegistered<Systems::Currency::CurrencySystem>())
      currencyData = system->GetCurrencyShared(currencyKey);
  // Held apart from currencyData so that OnDisable unsubscribes from the very record subscribed to
  // here, even if content has swapped the other pointer.
  listenedData = currencyData;
  if (!listenedData) {
    // A screen shown in a game without that currency: the panel stays blank.
    eng::Log::Info("Currency panel '{0}' has no currency '{1}' to show.", gameObject()->name(), currencyKey);
    if (currencyText) currencyText->setText("");
    return;
  }
  const double balance = listenedData->Currency();
  OnCurrencyUpdate(balance);
  // The starting point for later changes, which are added to this number without reading the
  // balance again.
  shownCurrency = balance;
  // The listeners hold a checked reference, not a bare this, so a call that comes after the panel
  // is destroyed does nothing.
  eng::Ref<CurrencyPanelHandler> self(this);
  visibleToken = listenedData->OnVisibleCurrencyUpdate.AddListener([self](double change, bool isInstant) {
    if (self) self->OnVisibleCurrencyUpdate(change, isInstant);
  });
  if (currencyImage && !listenedData->IconSprite().empty()) currencyImage->setSprite(listenedData->IconSprite());
  if (listenedData->WillTrackFlow())
    flowToken = listenedData->OnCurrencyUpdateFlow.AddListener(
        [self](double change, eng::Vector3 from, std::function<void()> onComplete) {
          if (self) self->OnCurrencyUpdateFlow(change, from, std::move(onComplete));
        });
  if (!listenedData->Sound().empty()) sound = listenedData->Sound();
  EventManager::RegisterHandler<CurrencySpentEvent, &CurrencyPanelHandler::OnCurrencySpent>(this);
  EventManager::RegisterHandler<IsCurrencyEnoughEvent, &CurrencyPanelHandler::OnIsCurrencyEnoughEvent>(this);
}

void CurrencyPanelHandler::OnDisable() {
  // Null here means OnEnable found no currency and registered nothing, so there is nothing to
  // undo.
  if (!listenedData) return;
  listenedData->OnVisibleCurrencyUpdate.RemoveListener(visibleToken);
  listenedData->OnCurrencyUpdateFlow.RemoveListener(flowToken);
  visibleToken = flowToken = 0;
  // The engine has already stopped the component's routines; the count is finished by hand.
  if (counting) {
    StopCoroutine(currentRoutine);
    FinishCount();
  }
  EventManager::UnregisterHandler<CurrencySpentEvent, &CurrencyPanelHandler::OnCurrencySpent>(this);
  EventManager::UnregisterHandler<IsCurrencyEnoughEvent, &CurrencyPanelHandler::OnIsCurrencyEnoughEvent>(this);
  listenedData.reset();
}

void CurrencyPanelHandler::OnCurrencyUpdate(double currency) {
  if (!currencyText || !currencyData) return;
  currencyText->setText(FormatCurrency(*currencyData, currency));
}

// The interrupted or switched-off count lands on its end value at once.
void CurrencyPanelHandler::FinishCount() {
  // During a count shownCurrency still holds the starting value, so adding the whole change gives
  // the end: 100 with 25 under way becomes 125. Zeroing the change afterwards keeps it from being
  // added twice.
  shownCurrency += animatingCurrency;
  animatingCurrency = 0;
  currentRoutine = {};
  counting = false;
  OnCurrencyUpdate(shownCurrency);
}

void CurrencyPanelHandler::OnVisibleCurrencyUpdate(double currency, bool isInstant) {
  const double change = currency;
  const bool active = gameObject()->activeInHierarchy();
  // The old count must land before the new one starts, or its remainder would be lost: with 100
  // counting up by 25, a further 10 jumps to 125 and then counts to 135.
  if (counting) {
    StopCoroutine(currentRoutine);
    FinishCount();
  }
  // An interface sound, found by name among the sound system's; a game without one is silent.
  if (!sound.empty())
    if (auto* sounds = Systems::Velk::FindRegistered<Systems::Sounds::SoundSystem>()) sounds->PlayUI(nullptr, sound);
  animatingCurrency = change;
  // A panel that is not active in the hierarchy takes the change at once, as does one told to be
  // instant.
  if (active && !isInstant) {
    counting = true;
    currentRoutine = StartCoroutine(CurrencyUpdateRoutine(change));
  } else {
    OnCurrencyUpdate(shownCurrency + change);
    shownCurrency += change;
    animatingCurrency = 0;
  }
}

// Moves only the text while it runs; shownCurrency is changed once, at the end. From 100 with a
// change of 25 and frames of 0.25 s, the text shows 106.25, 112.5, 118.75 and 125 before
// formatting, and the fifth pass settles the exact sum and clears the counting state.
eng::Routine CurrencyPanelHandler::CurrencyUpdateRoutine(double targetCurrency) {
  const double from = shownCurrency;
  const double to = shownCurrency + targetCurrency;
  double timer = 0;
  for (;;) {
    if (timer >= COUNT_DURATION) {
      shownCurrency += animatingCurrency;
      OnCurrencyUpdate(shownCurrency);
      currentRoutine = {};
      counting = false;
      animatingCurrency = 0;
      co_return;
    }
    timer += eng::Time::deltaTime();
    OnCurrencyUpdate(Utility::Extentions::FloatExtentions::Lerp(static_cast<float>(timer / COUNT_DURATION), from, to));
    co_await eng::NextFrame{};
  }
}

void CurrencyPanelHandler::OnCurrencyUpdateFlow(double currency, const eng::Vector3& from,
                                                std::function<void()> onComplete) {
  if (!currencyData) return;
  const CurrencyParticleFlow flow(FLOW_TIME, FLOW_START_SCALE, FLOW_SCATTER, FLOW_COUNT, currency);
  // Coins fly to the icon when there is one, otherwise to the panel's own rectangle.
  eng::RectTransform& to = currencyImage ? eng::RectTransform::Of(*currencyImage->gameObject())
                                         : eng::RectTransform::Of(*gameObject());
  eng::Ref<CurrencyPanelHandler> self(this);
  flow.MoveFromTo(currencyData->IconSprite(), from, to, *gameObject(),
                  [self, onComplete = std::move(onComplete)](std::optional<double> amount) {
                    // The caller's callback does not depend on the panel: it runs even if the
                    // panel was destroyed during the flight, and before the count begins.
                    if (onComplete) onComplete();
                    if (self) self->OnReach(amount);
                  });
}

// Every panel of the currency flies its own coins for a flow, so each counts its own
// arrival: were each arrival told to all of them, two panels would each count the reward
// twice and show more than the balance.
void CurrencyPanelHandler::OnReach(std::optional<double> amount) {
  // A panel that is off when the coins land skips the count; its next enabling reads the stored
  // balance, which already includes the reward.
  if (!amount || !isActiveAndEnabled()) return;
  OnVisibleCurrencyUpdate(*amount, false);
}

bool CurrencyPanelHandler::Concerns(const std::string& currencyKey) const {
  return listenedData && (currencyKey.empty() || currencyKey == listenedData->Key());
}

void CurrencyPanelHandler::OnCurrencySpent(const CurrencySpentEvent& e) {
  // The Answered check lets one panel charge for the event; other panels of the same currency
  // still count down, through the listeners that TrySpend notifies.
  if (e.Answered() || !Concerns(e.CurrencyKey)) return;
  // Refused (and nothing taken) when the balance does not cover it: a spend never buys
  // something for less than its price.
  e.Answer(listenedData->TrySpend(e.Amount));
}

void CurrencyPanelHandler::OnIsCurrencyEnoughEvent(const IsCurrencyEnoughEvent& e) {
  if (e.Answered() || !Concerns(e.CurrencyKey)) return;
  // Marked before the callbacks run, so a callback that sends the same event again gets no second
  // answer.
  e.MarkAnswered();
  if (listenedData->Covers(e.Price)) {
    if (e.HaveEnoughCallback) e.HaveEnoughCallback();
  } else if (e.NotHaveEnoughCallback) {
    e.NotHaveEnoughCallback();
  }
}

}  // namespace VelkGames::UI::Currency
