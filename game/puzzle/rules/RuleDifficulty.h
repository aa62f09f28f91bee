#pragma once
// How hard a level is, measured on its rule model so the same board always gets the same
// figure: the length of the solver's winning line, and how many careless players fail it.
//
// A careless player lifts a random screw that pins a plate and drives it into a random hole
// off that plate whenever there is such a move, and makes any random move otherwise; they
// stop at the outcome or after four times the solution's moves and ten more. The figure is
// moves / 6 + 8 x (the share of them who do not win), the score the catalogue was laid out
// by: a long line is work, but a short board that almost every careless player loses is the
// hard one. It runs from about 1 (a screw or two, nobody fails) to about 14.
//
//   const BoardDifficulty d = MeasureDifficulty(board, solution);
//   d.figure ... d.playersFailed of d.players ...
#include <cstdint>
#include <vector>

#include "game/puzzle/rules/RuleBoard.h"

namespace VelkGames::Tavron::Rules {

struct CarelessPlay {
  int players = 0;
  int won = 0;
  int Failed() const { return players - won; }
  double FailShare() const { return players ? double(players - won) / players : 0.0; }
};

// `players` careless players from the board's start, each stopping at the outcome or after
// `moveLimit` moves. The same seed gives the same players on every machine.
CarelessPlay PlayCarelessly(const RuleBoard& board, int players, int moveLimit, std::uint32_t seed);

struct BoardDifficulty {
  static constexpr int PLAYERS = 64;
  static constexpr std::uint32_t SEED = 1;

  int solutionMoves = 0;
  CarelessPlay careless;
  double figure = 0;  // rounded to a tenth, as the catalogue stores it
};

// The figure from a line's length and the share of careless players who do not win.
double DifficultyFigure(int solutionMoves, double failShare);

// The difficulty of the board won by `solution` (a winning line from its start).
BoardDifficulty MeasureDifficulty(const RuleBoard& board, const std::vector<RuleMove>& solution);

}  // namespace VelkGames::Tavron::Rules
