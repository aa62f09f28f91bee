/*
 * Adds to and takes from one saved star count. Gains and spending both pass through ChangeBy,
 * which does the sum in 64 bits, clamps it, stores it and then tells the listeners the stored
 * value.
 */
#include "game/scoring/StarSystem.h"

#include <algorithm>
#include <limits>

namespace VelkGames::MatchGame::Systems {

void StarSystem::DeclareSaved(::VelkGames::Systems::Save::SavedMembers& saved) {
  saved.SavedAs(STAR_COUNT_KEY, starCount);
}

void StarSystem::AddStar(int addStarCount) { ChangeBy(addStarCount); }
// Widened before the minus sign, because negating the lowest int would overflow in 32 bits.
void StarSystem::SpendStar(int spendCount) { ChangeBy(-static_cast<std::int64_t>(spendCount)); }

void StarSystem::ChangeBy(std::int64_t delta) {
  // Held at the ends of the saved 32-bit range rather than wrapping round.
  const std::int64_t next = std::clamp<std::int64_t>(static_cast<std::int64_t>(starCount) + delta,
                                                     std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max());
  starCount = static_cast<std::int32_t>(next);
  StarCountChangeAction.Invoke(starCount);
}

}  // namespace VelkGames::MatchGame::Systems
