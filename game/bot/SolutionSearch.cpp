#include "game/bot/SolutionSearch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <queue>
#include <random>
#include <unordered_map>

#include "game/bot/BoardSession.h"
#include "game/bot/RulesAgreement.h"
#include "game/puzzle/rules/RuleSearch.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron::Bot {

namespace {

using Clock = std::chrono::steady_clock;

// Building a board costs about as much as this many moves; a walk through the tree that is
// longer than a rebuild and replay is not worth it.
constexpr size_t REBUILD_COST_IN_MOVES = 8;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// How much a move promises before it is made, from what the board shows now: a screw taken
// off a plate onto a free hole takes one screw's work off the estimate; moving screws about
// the board clears ways but promises nothing; a screw moved within its own plate is rarely
// worth it. A plate with fewer screws left is finished first.
double MoveEstimate(const BoardProbe& probe, const HoleMove& move) {
  const Screws::Slot* from = probe.Hole(move.from);
  const Screws::Slot* to = probe.Hole(move.to);
  const Blocks::Block* fromPlate = from ? from->block() : nullptr;
  const Blocks::Block* toPlate = to ? to->block() : nullptr;
  if (!fromPlate) return 0.25;
  if (toPlate == fromPlate) return 0.5;
  if (toPlate) return 0.1;
  return -1.0 - 0.1 / std::max(1, probe.ScrewsPinning(fromPlate));
}

// The plates part of a state key: one entry per plate, 'p' pinned, 'x' out, 'm...' waiting.
std::vector<std::string> PlateEntries(const std::string& key) {
  std::vector<std::string> entries;
  const size_t start = key.find('|') + 1, end = key.find('|', start);
  size_t at = start;
  while (at < end) {
    const size_t semicolon = key.find(';', at);
    entries.push_back(key.substr(at, semicolon - at));
    at = semicolon + 1;
  }
  return entries;
}

// Whether the only change to the plates is that some have left the board. Such a state is
// at least as good as the one before it: the plates gone leave their holes and the holes they
// covered free, and take no screw with them, so whatever won before still wins.
bool OnlyPlatesLeft(const std::string& before, const std::string& after) {
  const auto was = PlateEntries(before), now = PlateEntries(after);
  if (was.size() != now.size()) return false;
  bool anyLeft = false;
  for (size_t i = 0; i < was.size(); ++i) {
    if (was[i] == now[i]) continue;
    if (now[i] != "x") return false;
    anyLeft = true;
  }
  return anyLeft;
}

}  // namespace

int DifficultyOf(size_t solutionMoves, double failShare) {
  const double score = static_cast<double>(solutionMoves) / 6.0 + 8.0 * failShare;
  return std::clamp(static_cast<int>(std::lround(score)), 1, 10);
}

struct SolutionSearch::Impl {
  struct PendingMove {
    HoleMove move;
    double estimate = 0;
  };
  struct Node {
    int parent = -1;
    HoleMove move;  // the move from the parent
    int depth = 0;
    double remaining = 0;  // the estimate of the work left
    std::string key;
    std::vector<PendingMove> pending;  // worst first, so the best is at the back
    bool unreachable = false;
  };
  struct Entry {
    double priority;
    long order;
    int node;
    bool operator<(const Entry& other) const {  // the queue's top is the lowest priority, then the newest
      return priority != other.priority ? priority > other.priority : order < other.order;
    }
  };

  Impl(SolutionSearch& owner, long budget, unsigned attempt)
      : owner(owner), options(owner.options_), budget(budget), attempt(attempt), shuffle(attempt) {}

  SolutionSearch& owner;
  const SearchOptions& options;
  const long budget;
  const unsigned attempt;
  std::mt19937 shuffle;  // every attempt after the first breaks ties in an order of its own
  SearchResult result;
  std::vector<Node> nodes;
  std::unordered_map<std::string, int> byKey;
  std::priority_queue<Entry> queue;
  long order = 0;
  std::unique_ptr<BoardSession> session;
  int current = -1;  // the node whose state the board is in, or -1
  int bestRemaining = 0;
  Clock::time_point started = Clock::now();
  Clock::time_point lastReport = Clock::now();

  double Priority(const Node& node) const {
    const double estimate = std::max(0.0, node.remaining + node.pending.back().estimate);
    return node.depth + 1 + options.heuristicWeight * estimate;
  }

  double RemainingWork(const BoardProbe& probe) const { return probe.ScrewsOnPlates() + probe.PlatesWaiting(); }

  void Fresh() {
    session.reset();
    session = std::make_unique<BoardSession>(owner.game_, owner.level_);
  }

  // The board is in `index`'s state: list its moves and queue it.
  void Expand(int index) {
    Node& node = nodes[index];
    const BoardProbe& probe = session->probe();
    if (node.depth < options.maxDepth)
      for (auto& move : probe.Moves()) node.pending.push_back({move, MoveEstimate(probe, move)});
    if (attempt > 0) std::shuffle(node.pending.begin(), node.pending.end(), shuffle);
    std::stable_sort(node.pending.begin(), node.pending.end(),
                     [](const PendingMove& a, const PendingMove& b) { return a.estimate > b.estimate; });
    Enqueue(index);
  }

  void Enqueue(int index) {
    if (!nodes[index].pending.empty()) queue.push({Priority(nodes[index]), order++, index});
  }

  int AddNode(int parent, const HoleMove& move) {
    Node node;
    node.parent = parent;
    node.move = move;
    node.depth = parent < 0 ? 0 : nodes[parent].depth + 1;
    node.remaining = RemainingWork(session->probe());
    node.key = session->probe().StateKey();
    bestRemaining = nodes.empty() ? static_cast<int>(node.remaining) : std::min(bestRemaining, static_cast<int>(node.remaining));
    nodes.push_back(std::move(node));
    const int index = static_cast<int>(nodes.size()) - 1;
    byKey[nodes[index].key] = index;
    ++result.statesExplored;
    return index;
  }

  std::vector<HoleMove> PathTo(int index) const {
    std::vector<HoleMove> path;
    for (int at = index; nodes[at].parent >= 0; at = nodes[at].parent) path.push_back(nodes[at].move);
    std::reverse(path.begin(), path.end());
    return path;
  }

  // Builds the board again and replays the moves to `index`; false when the replay did not
  // come back to the state it reached before.
  bool Restore(int index) {
    ++result.restores;
    Fresh();
    for (const auto& move : PathTo(index)) {
      session->PlayQuickly(move);
      ++result.movesSimulated;
      if (session->decided()) break;
    }
    if (Arrived(index)) return true;
    ++result.replayMismatches;
    return false;
  }

  // Whether the board is in `index`'s state; the board's node is whichever state it is in.
  bool Arrived(int index) {
    const std::string key = session->probe().StateKey();
    if (!session->decided() && key == nodes[index].key) {
      current = index;
      return true;
    }
    const auto known = byKey.find(key);
    current = session->decided() || known == byKey.end() ? -1 : known->second;
    return false;
  }

  // A move that only carried a screw from one hole to another, with no plate or ice changed:
  // the same move the other way round undoes it.
  bool Reversible(int index) const {
    const Node& node = nodes[index];
    if (node.parent < 0) return false;
    const std::string& key = node.key;
    const std::string& before = nodes[node.parent].key;
    return key.substr(key.find('|')) == before.substr(before.find('|'));
  }

  std::vector<int> Ancestry(int index) const {
    std::vector<int> line;
    for (int at = index; at >= 0; at = nodes[at].parent) line.push_back(at);
    return line;  // the node first, the root last
  }

  // Takes the board from its state to `index`'s: back up the tree by undoing screw moves and
  // down again by remaking them when that is shorter than a rebuild, else by a rebuild.
  bool Navigate(int index) {
    if (current < 0) return Restore(index);
    const std::vector<int> up = Ancestry(current), down = Ancestry(index);
    size_t meetUp = 0, meetDown = 0;
    bool met = false;
    for (meetUp = 0; meetUp < up.size() && !met; ++meetUp)
      for (meetDown = 0; meetDown < down.size(); ++meetDown)
        if (up[meetUp] == down[meetDown]) {
          met = true;
          break;
        }
    if (!met) return Restore(index);
    --meetUp;
    bool undoable = true;
    for (size_t i = 0; i < meetUp && undoable; ++i) undoable = Reversible(up[i]);
    const size_t walk = meetUp + meetDown;
    if (!undoable || walk >= static_cast<size_t>(nodes[index].depth) + REBUILD_COST_IN_MOVES) return Restore(index);

    ++result.walks;
    for (size_t i = 0; i < meetUp; ++i) {
      const HoleMove& made = nodes[up[i]].move;
      session->PlayQuickly({made.to, made.from});
      ++result.movesSimulated;
      if (!Arrived(nodes[up[i]].parent)) return Restore(index);
    }
    for (size_t i = meetDown; i-- > 0;) {
      session->PlayQuickly(nodes[down[i]].move);
      ++result.movesSimulated;
      if (!Arrived(down[i])) return Restore(index);
    }
    return true;
  }

  // The node to take the next move from: the board's own state while its best move is about
  // as promising as the best queued anywhere (going back costs a rebuild), else the best.
  int ChooseNode() {
    while (!queue.empty()) {
      const Entry top = queue.top();
      const Node& node = nodes[top.node];
      if (node.pending.empty() || node.unreachable || top.priority != Priority(node)) {
        queue.pop();
        if (!node.pending.empty() && !node.unreachable) Enqueue(top.node);
        continue;
      }
      if (current >= 0 && !nodes[current].pending.empty() &&
          Priority(nodes[current]) <= top.priority + options.heuristicWeight)
        return current;
      queue.pop();
      return top.node;
    }
    return -1;
  }

  void Report() {
    if (!options.progress || SecondsSince(lastReport) < options.progressEverySeconds) return;
    lastReport = Clock::now();
    options.progress({result.movesSimulated, result.statesExplored, result.restores, bestRemaining, SecondsSince(started)});
  }

  bool Search() {
    Fresh();
    current = AddNode(-1, {});
    Expand(current);
    while (result.movesSimulated < budget) {
      Report();
      const int from = ChooseNode();
      if (from < 0) return false;
      if (from != current && !Navigate(from)) {
        nodes[from].unreachable = true;
        continue;
      }
      const HoleMove move = nodes[from].pending.back().move;
      nodes[from].pending.pop_back();
      Enqueue(from);
      session->PlayQuickly(move);
      ++result.movesSimulated;
      if (session->outcome() == Outcome::Won) {
        result.solution = PathTo(from);
        result.solution.push_back(move);
        return true;
      }
      if (session->decided()) {
        ++result.losses;
        current = -1;
        continue;
      }
      const std::string key = session->probe().StateKey();
      // A plate has left and nothing else changed but the screw moved: this line is as good
      // as any other from the state before, so the others need not be tried.
      if (OnlyPlatesLeft(nodes[from].key, key)) {
        result.pruned += static_cast<long>(nodes[from].pending.size());
        nodes[from].pending.clear();
      }
      const auto known = byKey.find(key);
      if (known != byKey.end()) {
        // The board is in a state met before: go on from there, and remember the shorter way to it.
        current = known->second;
        Node& met = nodes[current];
        if (nodes[from].depth + 1 < met.depth && !IsAncestor(current, from)) {
          met.parent = from;
          met.move = move;
          met.depth = nodes[from].depth + 1;
        }
        continue;
      }
      current = AddNode(from, move);
      Expand(current);
    }
    return false;
  }

  bool IsAncestor(int ancestor, int index) const {
    for (int at = index; at >= 0; at = nodes[at].parent)
      if (at == ancestor) return true;
    return false;
  }

  // Leaves out single moves, and merges a screw's two moves into one, while the shorter
  // sequence still wins.
  void Shorten() {
    bool shortened = true;
    while (shortened) {
      shortened = false;
      for (size_t i = result.solution.size(); i-- > 0 && !shortened;) {
        std::vector<HoleMove> without = result.solution;
        without.erase(without.begin() + static_cast<long>(i));
        if (TryShorter(without)) shortened = true;
      }
      for (size_t i = 0; i + 1 < result.solution.size() && !shortened; ++i)
        for (size_t j = i + 1; j < result.solution.size() && !shortened; ++j) {
          if (result.solution[j].from != result.solution[i].to) continue;
          std::vector<HoleMove> merged = result.solution;
          merged[i].to = merged[j].to;
          merged.erase(merged.begin() + static_cast<long>(j));
          if (TryShorter(merged)) shortened = true;
        }
    }
  }

  bool TryShorter(const std::vector<HoleMove>& candidate) {
    result.movesSimulated += static_cast<long>(candidate.size());
    if (candidate.empty() || !owner.Wins(candidate)) return false;
    result.solution = candidate;
    return true;
  }
};

SolutionSearch::SolutionSearch(HeadlessGame& game, const Levels::LevelFile& level, SearchOptions options)
    : game_(game), level_(level), options_(std::move(options)) {}

bool SolutionSearch::Wins(const std::vector<HoleMove>& moves, std::vector<int>* openMoves) {
  BoardSession session(game_, level_);
  for (const auto& move : moves) {
    if (session.decided()) break;
    if (openMoves) openMoves->push_back(static_cast<int>(session.probe().Moves().size()));
    if (!session.Play(move)) return false;
  }
  return session.outcome() == Outcome::Won;
}

bool SolutionSearch::SearchRules(SearchResult& total) {
  const Rules::RuleBoardBuild built = Rules::RuleBoard::Build(level_);
  if (!built.ok()) {
    total.rulesNote = built.error;
    return false;
  }
  const Rules::RuleBoard& board = *built.board;
  Rules::RuleSearchOptions rules;
  rules.stateBudget = options_.ruleStateBudget;
  rules.shortestShare = options_.shortestShare;
  rules.quickWeight = std::max(1.0, options_.ruleWeight);
  rules.progressEverySeconds = options_.progressEverySeconds;
  if (options_.progress)
    rules.progress = [this](long states, double seconds) { options_.progress({0, states, 0, 0, seconds}); };
  const Rules::RuleSearchResult found = Rules::SearchRules(board, board.Initial(), rules);
  total.onRules = true;
  total.statesExplored = found.states;
  total.movesSimulated = found.movesMade;
  total.losses = found.losses;
  if (found.verdict == Rules::RuleVerdict::Unwinnable) {
    total.unwinnable = true;
    return true;
  }
  if (found.verdict == Rules::RuleVerdict::BudgetRanOut) return true;
  std::vector<HoleMove> solution;
  for (const Rules::RuleMove& move : found.moves) solution.push_back(ToHoleMove(board, move));
  // The model is trusted only as far as the real board bears it out.
  std::vector<int> openMoves;
  if (!Wins(solution, &openMoves)) {
    total.rulesNote = "the rule model's solution does not win on the real board";
    ++total.replayMismatches;
    return false;
  }
  total.solved = true;
  total.solution = std::move(solution);
  total.provenShortest = found.provenShortest;
  double sum = 0;
  for (int count : openMoves) sum += count;
  total.branching = openMoves.empty() ? 0 : sum / static_cast<double>(openMoves.size());
  return true;
}

SearchResult SolutionSearch::Run() {
  const auto started = Clock::now();
  SearchResult total;
  if (options_.onRules && SearchRules(total)) {
    total.seconds = SecondsSince(started);
    return total;
  }
  const int attempts = std::max(1, options_.attempts);
  for (int attempt = 0; attempt < attempts && !total.solved; ++attempt) {
    // The first search, in the board's own order, gets half the budget; the others share the rest.
    const long share = attempts == 1 ? options_.moveBudget
                       : attempt == 0 ? options_.moveBudget / 2
                                      : options_.moveBudget / 2 / (attempts - 1);
    Impl impl(*this, share, static_cast<unsigned>(attempt));
    const bool found = impl.Search();
    impl.session.reset();
    if (found) {
      if (options_.shorten) impl.Shorten();
      std::vector<int> openMoves;
      impl.result.solved = Wins(impl.result.solution, &openMoves);
      double sum = 0;
      for (int count : openMoves) sum += count;
      impl.result.branching = openMoves.empty() ? 0 : sum / static_cast<double>(openMoves.size());
    }
    total.Add(impl.result);
  }
  if (!total.solved) total.solution.clear();
  total.seconds = SecondsSince(started);
  return total;
}

void SearchResult::Add(const SearchResult& attempt) {
  solved = attempt.solved;
  solution = attempt.solution;
  branching = attempt.branching;
  statesExplored += attempt.statesExplored;
  movesSimulated += attempt.movesSimulated;
  restores += attempt.restores;
  walks += attempt.walks;
  pruned += attempt.pruned;
  losses += attempt.losses;
  replayMismatches += attempt.replayMismatches;
}

}  // namespace VelkGames::Tavron::Bot
