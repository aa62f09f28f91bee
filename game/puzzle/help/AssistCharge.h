#pragma once
// The price of a helping hand on the board: a few free uses in every level, then coins.
// Coins are spent through the currency events, so the coin counter on screen charges them
// and shows the change; with no counter listening the gold record is charged directly.
// Nothing is taken when the balance does not cover the price.
#include <string>

namespace VelkGames::Tavron::Help {

enum class ChargeResult { Free, Paid, Short, NoCoins };

class AssistCharge {
 public:
  AssistCharge(int freeUses, float price) : freeUses_(freeUses), price_(price) {}

  int FreeLeft() const { return freeLeft_ < 0 ? freeUses_ : freeLeft_; }
  float Price() const { return price_; }
  // A new level: the free uses again.
  void NewLevel() { freeLeft_ = freeUses_; }
  // Takes a free use, or the price in gold.
  ChargeResult Charge();
  // "2 free" while free uses are left, else "20 coins".
  std::string PriceText() const;

 private:
  int freeUses_;
  float price_;
  int freeLeft_ = -1;  // -1 until the first level starts: all free
};

// A sentence for the player when a charge failed, empty when it did not.
const char* ChargeRefusalText(ChargeResult result);

}  // namespace VelkGames::Tavron::Help
