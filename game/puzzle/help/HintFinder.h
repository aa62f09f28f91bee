#pragma once
// The hint's answer from the player's position, worked out on the rule model alone: the play
// so far (moves and undos) is replayed on a state of its own, never on the live board, and
// searched for a line that still wins. The first move of that line is the hint. When the
// search proves that no line wins any more, the hint looks back through the moves that can
// still be undone for the latest position that wins, so the player can be offered that undo.
//
//   HintAnswer answer = FindHint(board, steps, {});
//   if (answer.kind == HintKind::Move) ...answer.move...
#include <vector>

#include "game/puzzle/rules/RuleBoard.h"
#include "game/puzzle/rules/RuleSearch.h"

namespace VelkGames::Tavron::Help {

enum class HintKind {
  Move,          // `move` is the next move of a line that wins
  Lost,          // no line wins from here; `undosToWinnable` says how far back one does
  NoAnswer,      // the search ran out of time or room before it could tell
  CannotFollow,  // the play does not replay on the model (a board the model cannot follow)
};
const char* HintKindName(HintKind kind);  // "move", "lost", "no_answer", "cannot_follow"

struct HintLimits {
  double seconds = 1.0;          // for the whole answer, the looking back included; 0: no limit
  long stateBudget = 400'000;    // states kept by one search
};

struct HintAnswer {
  HintKind kind = HintKind::NoAnswer;
  Rules::RuleMove move;
  int undosToWinnable = -1;  // for Lost: undos back to a position that wins; -1 when none was found
  long states = 0;           // states the searches reached, all told
  double seconds = 0;
};

// The winning line behind the last hint, kept by the caller between hints. While the player
// follows it, the next hint is the line's next move: searched afresh, the quick search could
// point a screw back where it came from and a player following the hints would go round.
struct HintMemory {
  std::vector<Rules::RuleStep> from;  // the play when the line was found
  std::vector<Rules::RuleMove> line;
};

HintAnswer FindHint(const Rules::RuleBoard& board, const std::vector<Rules::RuleStep>& steps, const HintLimits& limits = {},
                    HintMemory* memory = nullptr);

// The moves of `steps` that can still be taken back, oldest first.
std::vector<Rules::RuleMove> UndoableMoves(const std::vector<Rules::RuleStep>& steps);

}  // namespace VelkGames::Tavron::Help
