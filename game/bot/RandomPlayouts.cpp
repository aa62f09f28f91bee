#include "game/bot/RandomPlayouts.h"

#include <random>

#include "game/bot/BoardSession.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron::Bot {

namespace {

// The moves that take a screw off a plate it pins into a hole elsewhere, if there are any;
// otherwise every open move.
std::vector<HoleMove> NaiveChoices(const BoardProbe& probe) {
  std::vector<HoleMove> all = probe.Moves(), freeing;
  for (const auto& move : all) {
    const Screws::Slot* from = probe.Hole(move.from);
    const Screws::Slot* to = probe.Hole(move.to);
    if (from && to && from->block() && to->block() != from->block()) freeing.push_back(move);
  }
  return freeing.empty() ? all : freeing;
}

}  // namespace

PlayoutStats RunRandomPlayouts(HeadlessGame& game, const Levels::LevelFile& level, int playouts, int moveLimit,
                               std::uint32_t seed) {
  PlayoutStats stats;
  std::mt19937 random(seed);
  Levels::LevelFile untimed = level;
  untimed.duration = 0;  // a random player is slow; only the board's own rules decide
  for (int i = 0; i < playouts; ++i) {
    BoardSession session(game, untimed);
    for (int move = 0; move < moveLimit && !session.decided(); ++move) {
      const auto moves = NaiveChoices(session.probe());
      if (moves.empty()) break;
      std::uniform_int_distribution<size_t> pick(0, moves.size() - 1);
      if (!session.PlayQuickly(moves[pick(random)])) break;
    }
    ++stats.played;
    if (session.outcome() == Outcome::Won) ++stats.won;
    else if (session.decided()) ++stats.lost;
    else ++stats.unfinished;
  }
  return stats;
}

}  // namespace VelkGames::Tavron::Bot
