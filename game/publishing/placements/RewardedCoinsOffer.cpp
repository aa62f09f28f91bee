/*
 * Offers coins for a rewarded video on the won screen and pays them when the video is answered as
 * watched. The appearing screen triggers OfferAgain, whose button leads to _WatchForCoins; that
 * sends the request with callbacks ending in Pay or in a re-enabled button. paidThisWin and
 * waitingForVideo guard these steps, and the next level load resets both.
 */
#include "game/publishing/placements/RewardedCoinsOffer.h"

#include <string>

#include "engine/core/Find.h"
#include "engine/platform/Log.h"
#include "game/economy/CurrencySystem.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"
#include "game/publishing/AdEvents.h"
#include "game/publishing/RemoteConfigurationSystem.h"
#include "game/scoring/VelkConstants.h"
#include "game/ui/screens/windows/GameWonWindow.h"
#include "game/ui/windows/WindowSystem.h"

namespace VelkGames::Systems::Framework {

namespace {
using EventSystem::EventManager;
using Levels::Events::LevelLoadedEvent;
using RemoteConfiguration::RemoteConfigurationSystem;
using Windows::MainUIWindows::GameWonWindow;
using Windows::MainUIWindows::GameWonWindowPreAppearEvent;

RemoteConfiguration::RemoteValues OfferValues() {
  auto* remote = Velk::FindRegistered<RemoteConfigurationSystem>();
  return remote ? remote->Values() : RemoteConfiguration::RemoteValues{};
}
}  // namespace

std::string RewardedCoinsOffer::Label(int coins) { return "Watch an ad: +" + std::to_string(coins) + " coins"; }

void RewardedCoinsOffer::OnEnable() {
  EventManager::RegisterHandler<LevelLoadedEvent, &RewardedCoinsOffer::OnLevelLoaded>(this);
  EventManager::RegisterHandler<GameWonWindowPreAppearEvent, &RewardedCoinsOffer::OnWonScreenAppearing>(this);
}

void RewardedCoinsOffer::OnDisable() {
  EventManager::UnregisterHandler<LevelLoadedEvent, &RewardedCoinsOffer::OnLevelLoaded>(this);
  EventManager::UnregisterHandler<GameWonWindowPreAppearEvent, &RewardedCoinsOffer::OnWonScreenAppearing>(this);
}

void RewardedCoinsOffer::OnLevelLoaded(const LevelLoadedEvent& /*e*/) {
  paidThisWin = 0;
  // Also releases a wait that was never answered, which would otherwise block the offer on the
  // next win.
  waitingForVideo = false;
}

// May return null, for instance when the player has left the screen before the video's answer
// comes, so callers test the result.
GameWonWindow* RewardedCoinsOffer::WonScreen() {
  // A screen made for this win registers with the window system only once it has started.
  auto* windows = Velk::FindRegistered<Windows::WindowSystem>();
  GameWonWindow* won = windows ? windows->Get<GameWonWindow>() : nullptr;
  return won ? won : eng::FindObjectOfType<GameWonWindow>();
}

void RewardedCoinsOffer::OnWonScreenAppearing(const GameWonWindowPreAppearEvent& /*e*/) {
  const auto values = OfferValues();
  // The amount must be positive because paidThisWin doubles as the paid marker: a payment of 0
  // would look like none. The last test keeps the offer away if the screen appears again after
  // paying.
  if (!values.RewardedCoinsEnabled || values.RewardedCoins <= 0 || paidThisWin > 0) return;
  OfferAgain();
}

void RewardedCoinsOffer::OfferAgain() {
  GameWonWindow* won = WonScreen();
  if (!won) return;
  eng::Ref<RewardedCoinsOffer> self(this);
  won->ShowOffer(Label(OfferValues().RewardedCoins), [self] {
    if (self) self->_WatchForCoins();
  });
}

void RewardedCoinsOffer::_WatchForCoins() {
  if (paidThisWin > 0 || waitingForVideo) return;
  // The button is disabled and the flag set before the request goes out, since the answer may come
  // during Send and has to find both in place to undo them.
  if (GameWonWindow* won = WonScreen()) won->SetOfferInteractable(false);
  waitingForVideo = true;
  // Read at the tap and captured by the callback, so a configuration change during the video does
  // not alter the payment.
  const int coins = OfferValues().RewardedCoins;
  eng::Ref<RewardedCoinsOffer> self(this);
  auto paid = [self, coins] {
    if (self) self->Pay(coins);
  };
  // Shared by the failed and skipped answers. The won screen is looked up again because it may
  // have gone or dropped its offer in the meantime.
  auto notPaid = [self] {
    if (!self) return;
    self->waitingForVideo = false;
    if (GameWonWindow* won = WonScreen(); won && won->IsOfferShown()) won->SetOfferInteractable(true);
  };
  // Without an SDK (a development build) the editor answer stands for a watched video.
  ShowRewardedVideoEvent::Create(paid, notPaid, notPaid, paid)->Send();
}

void RewardedCoinsOffer::Pay(int coins) {
  waitingForVideo = false;
  if (paidThisWin > 0) return;  // one win, one payment, whatever the SDK says twice
  auto* currencies = Velk::FindRegistered<Currency::CurrencySystem>();
  Currency::CurrencyData* gold =
      currencies ? currencies->GetCurrency(Constants::VelkConstants::GOLD_CURRENCY) : nullptr;
  if (!gold) {
    eng::Log::Warning("A rewarded video was watched, but the game has no gold currency to pay its coins in.");
    return;
  }
  // Marked as paid only once the currency is found, but before the coins are added, so a repeated
  // answer arriving during AddCurrency is turned away above.
  paidThisWin = coins;
  gold->AddCurrency(coins, eng::Vector3(0), {});
  if (GameWonWindow* won = WonScreen()) won->HideOffer();
}

}  // namespace VelkGames::Systems::Framework
