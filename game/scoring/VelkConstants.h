#pragma once

namespace VelkGames::Constants {

class VelkConstants {
 public:
  VelkConstants() = delete;

  // Seconds a combo waits for the next raise before it falls back to 1.
  static constexpr float COMBO_DURATION = 1.0f;
  // The key of the game's gold currency (its balance is saved as "Velk.Currency.GOLD").
  static constexpr const char* GOLD_CURRENCY = "GOLD";
};

}  // namespace VelkGames::Constants
