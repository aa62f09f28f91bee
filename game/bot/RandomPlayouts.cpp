#include "game/bot/RandomPlayouts.h"

#include <random>

#include "game/bot/BoardSession.h"

namespace VelkGames::Tavron::Bot {

PlayoutStats RunRandomPlayouts(HeadlessGame& game, const Levels::LevelFile& level, int playouts, int moveLimit,
                               std::uint32_t seed) {
  PlayoutStats stats;
  std::mt19937 random(seed);
  Levels::LevelFile untimed = level;
  untimed.duration = 0;  // a random player is slow; only the board's own rules decide
  for (int i = 0; i < playouts; ++i) {
    BoardSession session(game, untimed);
    for (int move = 0; move < moveLimit && !session.decided(); ++move) {
      const auto moves = session.probe().Moves();
      if (moves.empty()) break;
      std::uniform_int_distribution<size_t> pick(0, moves.size() - 1);
      if (!session.Play(moves[pick(random)])) break;
    }
    ++stats.played;
    if (session.outcome() == Outcome::Won) ++stats.won;
    else if (session.decided()) ++stats.lost;
    else ++stats.unfinished;
  }
  return stats;
}

}  // namespace VelkGames::Tavron::Bot
