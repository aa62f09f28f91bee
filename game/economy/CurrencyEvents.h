#pragma once
// Spending currency and asking whether a balance covers a price, without knowing which
// panel shows it: every enabled currency panel hears them. Each event is answered once, by
// the first panel that hears it (the newest enabled) and whose currency it concerns: a
// spend is never charged twice because two panels are on screen. An event may name its
// currency; one that names none is answered by the first panel whatever it shows.
//
//   auto spend = CurrencySpentEvent::Create(30);
//   spend->Send();
//   if (!spend->Spent()) { /* not enough coins, or no panel: nothing was taken */ }
#include <functional>
#include <memory>
#include <string>

#include "game/framework/events/Event.h"

namespace VelkGames::Systems::Currency::Events {

class CurrencySpentEvent : public EventSystem::Event<CurrencySpentEvent> {
 public:
  static std::shared_ptr<CurrencySpentEvent> Create(float amount, std::string currencyKey = {}) {
    auto made = std::make_shared<CurrencySpentEvent>();
    made->Amount = amount;
    made->CurrencyKey = std::move(currencyKey);
    return made;
  }

  float Amount = 0;
  std::string CurrencyKey;  // empty: whichever currency the first panel shows

  // Set by the panel that answered: whether it took the amount.
  bool Answered() const { return answered_; }
  bool Spent() const { return spent_; }
  // Handlers get the event as const; the answer is the one thing they write back.
  void Answer(bool spent) const {
    answered_ = true;
    spent_ = spent;
  }

 private:
  mutable bool answered_ = false;
  mutable bool spent_ = false;
};

class IsCurrencyEnoughEvent : public EventSystem::Event<IsCurrencyEnoughEvent> {
 public:
  static std::shared_ptr<IsCurrencyEnoughEvent> Create(float price, std::function<void()> haveEnoughCallback,
                                                       std::function<void()> notHaveEnoughCallback,
                                                       std::string currencyKey = {}) {
    auto made = std::make_shared<IsCurrencyEnoughEvent>();
    made->Price = price;
    made->HaveEnoughCallback = std::move(haveEnoughCallback);
    made->NotHaveEnoughCallback = std::move(notHaveEnoughCallback);
    made->CurrencyKey = std::move(currencyKey);
    return made;
  }

  std::function<void()> HaveEnoughCallback;
  std::function<void()> NotHaveEnoughCallback;
  float Price = 0;
  std::string CurrencyKey;

  bool Answered() const { return answered_; }
  void MarkAnswered() const { answered_ = true; }

 private:
  mutable bool answered_ = false;
};

}  // namespace VelkGames::Systems::Currency::Events
