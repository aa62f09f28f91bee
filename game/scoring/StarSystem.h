#pragma once
// The player's star count, kept in the save across restarts of the game. Every change is
// reported to StarCountChangeAction with the new count.
#include <cstdint>

#include "engine/ui/ListenerList.h"
#include "game/framework/BaseSystem.h"

namespace VelkGames::MatchGame::Systems {

class StarSystem final : public ::VelkGames::Systems::BaseSystem<StarSystem> {
 public:
  static constexpr const char* STAR_COUNT_KEY = "Velk.StarSystem.StarCount";

  eng::ListenerList<int> StarCountChangeAction;

  int StarCount() const { return starCount; }

  void AddStar(int addStarCount);
  // The count may go below zero.
  void SpendStar(int spendCount);

  void DeclareSaved(::VelkGames::Systems::Save::SavedMembers& saved) override;

 private:
  void ChangeBy(std::int64_t delta);

  std::int32_t starCount = 0;
};

}  // namespace VelkGames::MatchGame::Systems
