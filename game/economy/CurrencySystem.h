#pragma once
// The game's currencies, found by key. Content fills currencyScriptables when it builds the
// system's object; each record keeps its balance in the save store.
#include <memory>
#include <string_view>
#include <vector>

#include "game/economy/CurrencyData.h"
#include "game/framework/BaseSystem.h"

namespace VelkGames::Systems::Currency {

class CurrencySystem final : public BaseSystem<CurrencySystem> {
 public:
  std::vector<std::shared_ptr<CurrencyData>> currencyScriptables;

  // The first record whose key is exactly `key` (case counts), or null.
  CurrencyData* GetCurrency(std::string_view key) const;
  std::shared_ptr<CurrencyData> GetCurrencyShared(std::string_view key) const;
};

}  // namespace VelkGames::Systems::Currency
