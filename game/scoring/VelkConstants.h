#pragma once

namespace VelkGames::Constants {

class VelkConstants {
 public:
  VelkConstants() = delete;

  // Seconds a combo waits for the next raise before it falls back to 1.
  static constexpr float COMBO_DURATION = 1.0f;
};

}  // namespace VelkGames::Constants
