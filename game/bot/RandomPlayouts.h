#pragma once
// A measure of how easily a level is lost: players who pick each move at random among the
// open ones, on the real board, from the start. The share of them that lose is a difficulty
// figure that does not depend on how cleverly the solver searched.
#include <cstdint>

#include "game/bot/HeadlessGame.h"
#include "game/puzzle/levelfile/LevelFile.h"

namespace VelkGames::Tavron::Bot {

struct PlayoutStats {
  int played = 0;
  int won = 0;
  int lost = 0;        // out of space (random players take no note of the clock)
  int unfinished = 0;  // still open after the move limit
  double LossShare() const { return played ? double(lost) / played : 0.0; }
};

// Each playout stops at the outcome or after `moveLimit` moves. The same seed gives the same
// players.
PlayoutStats RunRandomPlayouts(HeadlessGame& game, const Levels::LevelFile& level, int playouts, int moveLimit,
                               std::uint32_t seed = 1);

}  // namespace VelkGames::Tavron::Bot
