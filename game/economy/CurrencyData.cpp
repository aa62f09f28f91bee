/*
 * Keeps one currency's balance by reading and writing the save store on each call, with no cached
 * copy. Both SetCurrency overloads read the old balance, pass the new one through Store, and
 * notify listeners only after the write has succeeded; adding and spending are built on them. One
 * overload drives the counter listeners, the other the coin flow.
 */
#include "game/economy/CurrencyData.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "game/framework/Velk.h"
#include "game/save/SaveSystem.h"

namespace VelkGames::Systems::Currency {

namespace {
Save::SaveSystem* Store() { return Velk::GetSystem<Save::SaveSystem>(); }
}  // namespace

double CurrencyData::Currency() const {
  // The full name is needed: inside the class, plain Store means the member function that writes.
  Save::SaveSystem* store = VelkGames::Systems::Currency::Store();
  return store ? store->Get<double>(saveKey(), 0.0) : 0.0;
}

bool CurrencyData::Store(double amount, const char* what) {
  if (!std::isfinite(amount)) {
    eng::Log::Warning("Currency '{0}': {1} of {2} refused; the balance stays {3}.", key, what, amount, Currency());
    return false;
  }
  Save::SaveSystem* store = VelkGames::Systems::Currency::Store();
  if (!store) {
    eng::Log::Warning("Currency '{0}': there is no save store to keep the balance in.", key);
    return false;
  }
  store->Set<double>(saveKey(), std::max(amount, 0.0));
  return true;
}

double CurrencyData::SetCurrency(double amount, bool isAnimated) {
  // Read before the write, or the change would be lost: 100 set to 125 reports 25.
  const double previous = Currency();
  if (!Store(amount, "a balance")) return previous;
  if (OnVisibleCurrencyUpdate.listenerCount() > 0) OnVisibleCurrencyUpdate.Invoke(amount - previous, isAnimated);
  return Currency();
}

double CurrencyData::SetCurrency(double amount, const eng::Vector3& senderPos, std::function<void()> onComplete) {
  const double previous = Currency();
  if (!Store(amount, "a balance")) return previous;
  if (OnCurrencyUpdateFlow.listenerCount() > 0)
    OnCurrencyUpdateFlow.Invoke(amount - previous, senderPos, std::move(onComplete));
  return Currency();
}

double CurrencyData::AddCurrency(double amount, bool isAnimated) { return SetCurrency(Currency() + amount, isAnimated); }

double CurrencyData::AddCurrency(double amount, const eng::Vector3& senderPos, std::function<void()> onComplete) {
  return SetCurrency(Currency() + amount, senderPos, std::move(onComplete));
}

bool CurrencyData::TrySpend(double price) {
  // A negative price must stop here: Covers would accept it, and subtracting it would raise the
  // balance.
  if (!std::isfinite(price) || price < 0) {
    eng::Log::Warning("Currency '{0}': a price of {1} is not a price; nothing spent.", key, price);
    return false;
  }
  if (!Covers(price)) return false;
  SetCurrency(Currency() - price, false);
  return true;
}

}  // namespace VelkGames::Systems::Currency
