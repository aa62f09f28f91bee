/*
 * Pays for one use of an assist. Charge takes a free use first, then offers the price as an event,
 * and turns to the currency system directly only when nothing answered. PriceText and
 * ChargeRefusalText put the state and the outcome into words.
 */
#include "game/puzzle/help/AssistCharge.h"

#include <cmath>

#include "game/economy/CurrencyEvents.h"
#include "game/economy/CurrencySystem.h"
#include "game/framework/Velk.h"
#include "game/scoring/VelkConstants.h"

namespace VelkGames::Tavron::Help {

using Systems::Currency::CurrencySystem;
using Systems::Currency::Events::CurrencySpentEvent;

ChargeResult AssistCharge::Charge() {
  if (FreeLeft() > 0) {
    freeLeft_ = FreeLeft() - 1;
    return ChargeResult::Free;
  }
  const char* gold = Constants::VelkConstants::GOLD_CURRENCY;
  auto spend = CurrencySpentEvent::Create(price_, gold);
  spend->Send();
  // An answered event settles the charge either way; going on to TrySpend could take the price
  // twice.
  if (spend->Answered()) return spend->Spent() ? ChargeResult::Paid : ChargeResult::Short;
  auto* currencies = Systems::Velk::FindRegistered<CurrencySystem>();
  auto* record = currencies ? currencies->GetCurrency(gold) : nullptr;
  if (!record) return ChargeResult::NoCoins;
  return record->TrySpend(price_) ? ChargeResult::Paid : ChargeResult::Short;
}

std::string AssistCharge::PriceText() const {
  if (FreeLeft() > 0) return std::to_string(FreeLeft()) + " free";
  // Rounded to whole coins for display, so 49.6 reads as 50 coins.
  return std::to_string(static_cast<long>(std::lround(price_))) + " coins";
}

const char* ChargeRefusalText(ChargeResult result) {
  switch (result) {
    case ChargeResult::Short: return "Not enough coins";
    case ChargeResult::NoCoins: return "Coins are not available";
    case ChargeResult::Free:
    case ChargeResult::Paid: return "";
  }
  return "";
}

}  // namespace VelkGames::Tavron::Help
