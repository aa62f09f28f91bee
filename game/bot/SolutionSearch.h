#pragma once
// Looks for a winning tap sequence by playing the real board: every move is made with two
// taps on a board built from the level file, and the board is left to settle before its
// state is read. States are known by the board's state key, so a state reached twice is
// explored once.
//
// The search is best first: a state's promise is the moves made so far plus, weighted, the
// screws still pinning plates and the plates held up on their way out (each needs a move at
// least). The engine stays at the state it reached, and the search goes on from there while
// that state's next move is about as promising as the best one anywhere; otherwise it goes
// back to a state by building the board again and replaying the moves that led there, or by
// undoing screw moves when that is shorter. A move after which a plate has left the board,
// and nothing else has changed, is never worse than the other moves of its state, so those
// are not tried. A solution found is then shortened by leaving out or merging moves, each
// shorter sequence proven by a fresh replay.
#include <functional>
#include <string>
#include <vector>

#include "game/bot/BoardProbe.h"
#include "game/bot/HeadlessGame.h"
#include "game/puzzle/levelfile/LevelFile.h"

namespace VelkGames::Tavron::Bot {

struct SearchProgress {
  long moves = 0;       // moves simulated so far
  long states = 0;      // distinct states reached
  long restores = 0;    // boards rebuilt to go back to a state
  int bestRemaining = 0;  // the fewest screws left pinning plates in any state reached
  double seconds = 0;
};

struct SearchOptions {
  // Search the board's rule model (a shortest solution where the states allow), then prove
  // the solution on the real board; the real board itself is searched only when the model
  // cannot take the board or its solution does not win there.
  bool onRules = true;
  long ruleStateBudget = 1'000'000;  // states of the model before that search gives up
  // The share of those states for the shortest search; the rest go to a quicker one that
  // leans on its estimate by ruleWeight.
  double shortestShare = 0.25;
  double ruleWeight = 3;
  long moveBudget = 40000;  // simulated moves before the search of the real board gives up
  // 1 finds a shortest solution (the remaining-work estimate never overstates); higher
  // values find one sooner, perhaps a longer one.
  double heuristicWeight = 2;
  int maxDepth = 100;  // moves along one line of play
  // The budget is shared out among this many searches, each breaking ties between equally
  // promising moves in an order of its own (the first, in the board's order, gets half); a
  // search that wanders on one board is often lucky on the next try.
  int attempts = 4;
  bool shorten = true;
  std::function<void(const SearchProgress&)> progress;
  double progressEverySeconds = 2;
};

struct SearchResult {
  bool solved = false;
  std::vector<HoleMove> solution;  // proven by a final replay on a fresh board
  bool provenShortest = false;     // no solution has fewer moves
  bool unwinnable = false;         // every state reachable was explored and none wins
  bool onRules = false;            // searched on the rule model
  std::string rulesNote;           // why the model was not used or not trusted, if it was not
  long statesExplored = 0;
  long movesSimulated = 0;   // search and shortening together
  long restores = 0;
  long walks = 0;            // returns to a state by undoing and remaking screw moves
  long pruned = 0;           // moves left untried beside a move that let a plate leave
  long losses = 0;           // simulated moves that lost the level
  long replayMismatches = 0; // replays that did not reach the state they reached before
  double branching = 0;      // open moves per state, on average, along the solution
  double seconds = 0;        // wall-clock time

  // Adds up an attempt: its counts, and its solution if it found one.
  void Add(const SearchResult& attempt);
  // Share of simulated moves that lost the level.
  double LossShare() const { return movesSimulated ? double(losses) / double(movesSimulated) : 0.0; }
};

// A rough 1 to 10 from the solution's length and the share of players (or moves) that fail:
// every six moves add one, and a board that no careless player wins adds eight.
int DifficultyOf(size_t solutionMoves, double failShare);

class SolutionSearch {
 public:
  SolutionSearch(HeadlessGame& game, const Levels::LevelFile& level, SearchOptions options = {});
  SearchResult Run();

  // Whether `moves` wins the level on a fresh board; fills the open-move counts met on the way.
  bool Wins(const std::vector<HoleMove>& moves, std::vector<int>* openMoves = nullptr);

 private:
  struct Impl;
  // True when the rule model settled the question (a proven win, unwinnable, or out of
  // budget); false sends the search to the real board.
  bool SearchRules(SearchResult& total);
  HeadlessGame& game_;
  Levels::LevelFile level_;
  SearchOptions options_;
};

}  // namespace VelkGames::Tavron::Bot
