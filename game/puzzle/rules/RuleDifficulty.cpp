#include "game/puzzle/rules/RuleDifficulty.h"

#include <cmath>
#include <random>

namespace VelkGames::Tavron::Rules {

namespace {

// The moves that take a screw off a plate it pins into a hole elsewhere, if there are any;
// otherwise every open move.
void CarelessChoices(const RuleBoard& board, const RuleState& state, std::vector<RuleMove>& all,
                     std::vector<RuleMove>& freeing) {
  board.Moves(state, all);
  freeing.clear();
  const auto& holes = board.holes();
  for (const RuleMove& move : all) {
    const int plate = holes[move.from].plate;
    if (plate < 0 || state.plate[static_cast<std::size_t>(plate)] != PlateState::Pinned) continue;
    if (holes[move.to].plate != plate) freeing.push_back(move);
  }
}

}  // namespace

CarelessPlay PlayCarelessly(const RuleBoard& board, int players, int moveLimit, std::uint32_t seed) {
  CarelessPlay play;
  // The engine's own output is the same everywhere; a library's distributions are not, so
  // a choice is taken from it by a plain remainder.
  std::mt19937 random(seed);
  std::vector<RuleMove> all, freeing;
  for (int p = 0; p < players; ++p) {
    RuleState state = board.Initial();
    for (int m = 0; m < moveLimit && !state.decided(); ++m) {
      CarelessChoices(board, state, all, freeing);
      const std::vector<RuleMove>& choices = freeing.empty() ? all : freeing;
      if (choices.empty()) break;
      board.Apply(state, choices[random() % choices.size()]);
    }
    ++play.players;
    if (state.outcome == RuleOutcome::Won) ++play.won;
  }
  return play;
}

double DifficultyFigure(int solutionMoves, double failShare) {
  const double score = static_cast<double>(solutionMoves) / 6.0 + 8.0 * failShare;
  return std::round(score * 10.0) / 10.0;
}

BoardDifficulty MeasureDifficulty(const RuleBoard& board, const std::vector<RuleMove>& solution) {
  BoardDifficulty difficulty;
  difficulty.solutionMoves = static_cast<int>(solution.size());
  const int limit = 4 * difficulty.solutionMoves + 10;
  difficulty.careless = PlayCarelessly(board, BoardDifficulty::PLAYERS, limit, BoardDifficulty::SEED);
  difficulty.figure = DifficultyFigure(difficulty.solutionMoves, difficulty.careless.FailShare());
  return difficulty;
}

}  // namespace VelkGames::Tavron::Rules
