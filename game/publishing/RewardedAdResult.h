#pragma once

namespace VelkGames::Systems::Framework {

// How a rewarded video ended, as the publisher's SDK reports it.
enum class RewardedAdResult { Failed = 0, Skipped = 1, Finished = 2 };

}  // namespace VelkGames::Systems::Framework
