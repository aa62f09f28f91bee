/*
 * Looks a currency up by a linear scan of the list that skips null entries; both lookups share
 * this one search.
 */
#include "game/economy/CurrencySystem.h"

#include <algorithm>

namespace VelkGames::Systems::Currency {

std::shared_ptr<CurrencyData> CurrencySystem::GetCurrencyShared(std::string_view key) const {
  const auto it = std::find_if(currencyScriptables.begin(), currencyScriptables.end(),
                               [&](const std::shared_ptr<CurrencyData>& data) { return data && data->key == key; });
  return it == currencyScriptables.end() ? nullptr : *it;
}

// The temporary shared_ptr is gone on return, so the pointer is good only while the list or
// another owner keeps the record.
CurrencyData* CurrencySystem::GetCurrency(std::string_view key) const { return GetCurrencyShared(key).get(); }

}  // namespace VelkGames::Systems::Currency
