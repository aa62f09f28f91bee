#pragma once
// Saved counters come back from a file the player's device kept; one that arrives at the
// largest value a counter holds stays there instead of wrapping round to a negative count.
#include <cstdint>
#include <limits>

namespace VelkGames::Utilities {

inline void AddOneSaturating(std::int32_t& counter) {
  if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

}  // namespace VelkGames::Utilities
