#include "game/bot/SolutionSearch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <queue>
#include <unordered_map>

#include "game/bot/BoardSession.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron::Bot {

namespace {

using Clock = std::chrono::steady_clock;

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

}  // namespace

int SearchResult::Difficulty() const {
  if (!solved) return 10;
  const double length = static_cast<double>(solution.size());
  const double score = length / 5.0 + std::log2(1.0 + branching) / 2.0 + 10.0 * LossShare();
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

  Impl(SolutionSearch& owner) : owner(owner), options(owner.options_) {}

  SolutionSearch& owner;
  const SearchOptions& options;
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
      session->Play(move);
      ++result.movesSimulated;
      if (session->decided()) break;
    }
    const std::string key = session->probe().StateKey();
    if (!session->decided() && key == nodes[index].key) {
      current = index;
      return true;
    }
    ++result.replayMismatches;
    const auto known = byKey.find(key);
    current = session->decided() || known == byKey.end() ? -1 : known->second;
    return false;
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
    while (result.movesSimulated < options.moveBudget) {
      Report();
      const int from = ChooseNode();
      if (from < 0) return false;
      if (from != current && !Restore(from)) {
        nodes[from].unreachable = true;
        continue;
      }
      const HoleMove move = nodes[from].pending.back().move;
      nodes[from].pending.pop_back();
      Enqueue(from);
      session->Play(move);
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
      const auto known = byKey.find(session->probe().StateKey());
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

SearchResult SolutionSearch::Run() {
  Impl impl(*this);
  const bool found = impl.Search();
  impl.session.reset();
  if (found) {
    if (options_.shorten) impl.Shorten();
    std::vector<int> openMoves;
    impl.result.solved = Wins(impl.result.solution, &openMoves);
    double total = 0;
    for (int count : openMoves) total += count;
    impl.result.branching = openMoves.empty() ? 0 : total / static_cast<double>(openMoves.size());
  }
  if (!impl.result.solved) impl.result.solution.clear();
  impl.result.seconds = SecondsSince(impl.started);
  return impl.result;
}

}  // namespace VelkGames::Tavron::Bot
