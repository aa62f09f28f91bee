#include "game/puzzle/help/HintFinder.h"

#include <chrono>

namespace VelkGames::Tavron::Help {

using namespace Rules;

const char* HintKindName(HintKind kind) {
  switch (kind) {
    case HintKind::Move: return "move";
    case HintKind::Lost: return "lost";
    case HintKind::NoAnswer: return "no_answer";
    case HintKind::CannotFollow: return "cannot_follow";
  }
  return "";
}

std::vector<RuleMove> UndoableMoves(const std::vector<RuleStep>& steps) {
  std::vector<RuleMove> stack;
  for (const RuleStep& step : steps) {
    if (!step.undo) stack.push_back(step.move);
    else if (!stack.empty()) stack.pop_back();
  }
  return stack;
}

namespace {

using Clock = std::chrono::steady_clock;

bool LostForSpace(const RuleState& state) { return state.outcome == RuleOutcome::FailedOutOfSpace; }

bool SameStep(const RuleStep& a, const RuleStep& b) { return a.undo == b.undo && a.move == b.move; }

// How many moves of the remembered line the play has made since it was found; -1 when the
// play left it (or never started from there).
int MovesFollowed(const HintMemory& memory, const std::vector<RuleStep>& steps) {
  if (steps.size() < memory.from.size()) return -1;
  for (size_t i = 0; i < memory.from.size(); ++i)
    if (!SameStep(steps[i], memory.from[i])) return -1;
  const size_t followed = steps.size() - memory.from.size();
  if (followed >= memory.line.size()) return -1;
  for (size_t i = 0; i < followed; ++i)
    if (!SameStep(steps[memory.from.size() + i], RuleStep{memory.line[i], false})) return -1;
  return static_cast<int>(followed);
}

}  // namespace

HintAnswer FindHint(const RuleBoard& board, const std::vector<RuleStep>& steps, const HintLimits& limits,
                    HintMemory* memory) {
  const Clock::time_point started = Clock::now();
  // No limit of time (0) leaves only the state budget: the same answer on any machine.
  const bool timed = limits.seconds > 0;
  auto secondsLeft = [&] { return limits.seconds - std::chrono::duration<double>(Clock::now() - started).count(); };
  HintAnswer answer;
  auto finish = [&](HintKind kind) {
    answer.kind = kind;
    answer.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return answer;
  };

  RuleState now;
  if (!Replay(board, steps, now)) return finish(HintKind::CannotFollow);
  if (now.outcome == RuleOutcome::Won) return finish(HintKind::NoAnswer);  // nothing left to hint
  if (memory) {
    const int followed = MovesFollowed(*memory, steps);
    if (followed >= 0 && board.Allows(now, memory->line[static_cast<size_t>(followed)])) {
      answer.move = memory->line[static_cast<size_t>(followed)];
      return finish(HintKind::Move);
    }
  }

  RuleSearchOptions options;
  options.shortestShare = 0;  // any winning line will do, and the quick search finds one soonest
  options.stateBudget = limits.stateBudget;
  // Most of the time for the position itself; the rest for looking back when it is lost.
  options.seconds = limits.seconds * 0.6;
  bool lost = LostForSpace(now);
  if (!lost) {
    const RuleSearchResult found = SearchRules(board, now, options);
    answer.states += found.states;
    if (found.verdict == RuleVerdict::Won && !found.moves.empty()) {
      answer.move = found.moves.front();
      if (memory) *memory = HintMemory{steps, found.moves};
      return finish(HintKind::Move);
    }
    if (found.verdict != RuleVerdict::Unwinnable) return finish(HintKind::NoAnswer);
    lost = true;
  }

  // Back through the moves that can still be undone, newest first, as the game would take
  // them back, for the latest position from which a line wins.
  const std::vector<RuleMove> undoable = UndoableMoves(steps);
  RuleState back = now;
  for (int k = 1; k <= static_cast<int>(undoable.size()); ++k) {
    const RuleMove made = undoable[undoable.size() - static_cast<size_t>(k)];
    // With no hole free (lost for space) nothing can be undone either: the old hole is
    // covered, and the game's undo refuses it just the same.
    if (!board.CanUndo(back, made)) break;
    board.Undo(back, made);
    if (LostForSpace(back)) continue;
    if (timed) {
      const double left = secondsLeft();
      if (left <= 0) break;
      options.seconds = left;
    }
    const RuleSearchResult found = SearchRules(board, back, options);
    answer.states += found.states;
    if (found.verdict == RuleVerdict::Won) {
      answer.undosToWinnable = k;
      break;
    }
    if (found.verdict != RuleVerdict::Unwinnable) break;  // cannot tell: offer none
  }
  return finish(HintKind::Lost);
}

}  // namespace VelkGames::Tavron::Help
