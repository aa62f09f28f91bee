#pragma once
// Searches the rule model of a board for a way to win from a position: a shortest one where
// the state space allows (best first on moves made plus the moves still needed at least,
// which never overstates, so the first win taken from the queue is a shortest one), else the
// same search leaning on the estimate, which wins sooner with perhaps more moves. A search
// that runs out of states to try has proven the position unwinnable on the model.
//
//   RuleSearchResult found = SearchRules(board, board.Initial(), {});
//   if (found.verdict == RuleVerdict::Won) ...found.moves, found.provenShortest...
#include <functional>
#include <vector>

#include "game/puzzle/rules/RuleBoard.h"

namespace VelkGames::Tavron::Rules {

enum class RuleVerdict { Won, Unwinnable, BudgetRanOut };
const char* RuleVerdictName(RuleVerdict verdict);  // "won", "unwinnable", "budget_ran_out"

struct RuleSearchOptions {
  long stateBudget = 2'000'000;  // distinct states kept before the search gives up
  double seconds = 0;            // wall-clock limit; 0 for none
  // Look for a shortest solution first, with up to this share of the budget and time; what
  // is left goes to the quicker search. 0 goes straight to the quicker search.
  double shortestShare = 0.5;
  double quickWeight = 3;  // how much the quicker search leans on the estimate
  std::function<void(long states, double seconds)> progress;
  double progressEverySeconds = 2;
};

struct RuleSearchResult {
  RuleVerdict verdict = RuleVerdict::BudgetRanOut;
  std::vector<RuleMove> moves;  // the win, from the position searched
  bool provenShortest = false;  // no win from the position takes fewer moves
  long states = 0;              // distinct states reached
  long movesMade = 0;           // moves applied on the model
  long losses = 0;              // of those, moves that lost the level
  double seconds = 0;
};

RuleSearchResult SearchRules(const RuleBoard& board, const RuleState& from, const RuleSearchOptions& options = {});

// The state after `moves` from the board's start; false (and `state` where it stopped) when
// a move is not one the board allows.
bool Replay(const RuleBoard& board, const std::vector<RuleMove>& moves, RuleState& state);

// One step of the player's play: a move, or the undo of the move `move` (its screw back
// from `move.to` to `move.from`).
struct RuleStep {
  RuleMove move;
  bool undo = false;
};
// The state after the player's moves and undos from the board's start; false (and `state`
// where it stopped) when a step is not one the board allows.
bool Replay(const RuleBoard& board, const std::vector<RuleStep>& steps, RuleState& state);

}  // namespace VelkGames::Tavron::Rules
