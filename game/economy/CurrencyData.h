#pragma once
// One currency: its key, its icon and sound, how its balance is shown, and the two
// notifications its panels listen on. The balance is not kept here: it lives in the save
// store's table under "Velk.Currency." followed by the key, so every read asks the store and
// every write goes back to it (and reaches disk with the store's next write).
//
//   auto gold = currencySystem->GetCurrency(VelkConstants::GOLD_CURRENCY);
//   gold->AddCurrency(25, false);                              // panels count up by 25
//   gold->AddCurrency(25, exitPoint, [] { /* coins landed */ });  // coins fly, then count
//   if (gold->TrySpend(30)) { /* bought */ }                  // refused when short
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/ui/ListenerList.h"

namespace VelkGames::Systems::Currency {

class CurrencyData {
 public:
  static constexpr const char* SAVE_KEY_PREFIX = "Velk.Currency.";

  // The counter notification: the change and the flag passed to SetCurrency.
  using VisibleUpdate = eng::ListenerList<double, bool>;
  // The flow notification: the change, the world point the coins fly from, and what to call
  // when they have landed (may be empty).
  using UpdateFlow = eng::ListenerList<double, eng::Vector3, std::function<void()>>;

  explicit CurrencyData(std::string key = {}, std::string icon = {}) : key(std::move(key)), icon(std::move(icon)) {}
  CurrencyData(const CurrencyData&) = delete;
  CurrencyData& operator=(const CurrencyData&) = delete;

  // Set by content.
  std::string key;
  std::string icon;   // the sprite of the panel's icon and of the flying coins
  std::string sound;  // the sound key played by the panel on every visible change; empty for none
  bool willAbbrivate = true;
  bool willFormat = true;
  std::string specialFormat;  // "{0}" is the shown number; blank for none
  bool willTrackFlow = true;
  double currenyPerPoint = 10;  // carried for content; nothing here reads it
  std::uint32_t maxAmount = 50;  // carried for content; the balance is not capped by it

  VisibleUpdate OnVisibleCurrencyUpdate;
  UpdateFlow OnCurrencyUpdateFlow;

  const std::string& Key() const { return key; }
  const std::string& IconSprite() const { return icon; }
  const std::string& Sound() const { return sound; }
  bool WillAbbrivate() const { return willAbbrivate; }
  bool WillFormat() const { return willFormat; }
  const std::string& SpecialFormat() const { return specialFormat; }
  bool WillTrackFlow() const { return willTrackFlow; }
  double CurrencyPerPoint() const { return currenyPerPoint; }
  std::uint32_t MaxAmount() const { return maxAmount; }

  std::string saveKey() const { return SAVE_KEY_PREFIX + key; }

  // The balance; 0 for a currency never set (or with no save store).
  double Currency() const;

  // Sets the balance (never below 0) and tells the counter listeners the change, computed
  // from the amount asked for. Panels read the flag as "show at once", so false gives the
  // counted animation. Returns the balance as stored. An amount that is not a finite number
  // is refused with a warning: it would poison the save.
  double SetCurrency(double amount, bool isAnimated);
  // The same with a flight of coins from `senderPos` (a point of the board's world) into the
  // panels that track flows. With no such panel the balance still changes and `onComplete`
  // is never called, so nothing the player must have may wait on it.
  double SetCurrency(double amount, const eng::Vector3& senderPos, std::function<void()> onComplete);
  // The balance plus `amount` (a negative amount subtracts).
  double AddCurrency(double amount, bool isAnimated);
  double AddCurrency(double amount, const eng::Vector3& senderPos, std::function<void()> onComplete);

  // Takes `price` from the balance and tells the counter listeners (an animated count);
  // false, changing nothing, when the balance does not cover it or the price is negative or
  // not a finite number.
  bool TrySpend(double price);
  bool Covers(double price) const { return Currency() >= price; }

 private:
  // Stores the amount floored at 0; false (and a warning) when it is not finite.
  bool Store(double amount, const char* what);
};

}  // namespace VelkGames::Systems::Currency
