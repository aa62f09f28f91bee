#pragma once
// A measure of how hard a level is to win by chance: naive players who, on the real board
// from the start, take a random screw off a plate into a random other hole whenever they can,
// and make any random move when they cannot. The share of them that do not win
// (they lose, or are still wandering when their moves run out) is a difficulty figure that
// does not depend on how cleverly the solver searched.
#include <cstdint>

#include "game/bot/HeadlessGame.h"
#include "game/puzzle/levelfile/LevelFile.h"

namespace VelkGames::Tavron::Bot {

struct PlayoutStats {
  int played = 0;
  int won = 0;
  int lost = 0;        // out of space (random players take no note of the clock)
  int unfinished = 0;  // still open after the move limit
  double FailShare() const { return played ? double(played - won) / played : 0.0; }
};

// Each playout stops at the outcome or after `moveLimit` moves. The same seed gives the same
// players.
PlayoutStats RunRandomPlayouts(HeadlessGame& game, const Levels::LevelFile& level, int playouts, int moveLimit,
                               std::uint32_t seed = 1);

}  // namespace VelkGames::Tavron::Bot
