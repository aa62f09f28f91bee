/*
 * Searches board states best first, in up to two passes: one with weight 1 and a lower-bound
 * estimate, then, if that runs out of budget or time, a greedier one that gets what is left.
 * Within a pass a state is taken from the queue, unpacked and expanded by applying its moves; a
 * child is looked up by its key in a hash table and stored only if new. Nodes remember their
 * parent and move, so a win is read back by walking to the root. The replay functions stand apart
 * from this and check a line step by step from the board's start.
 */
#include "game/puzzle/rules/RuleSearch.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <queue>

namespace VelkGames::Tavron::Rules {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::uint64_t Mix(std::uint64_t x) {  // splitmix64's finaliser
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// The length seeds the hash and the last 0 to 7 bytes are padded with zeros, so keys that differ
// only in trailing zeros still start from different seeds. With 20 bytes, two full words are
// mixed, then a tail of 4.
std::uint64_t HashBytes(const std::uint8_t* bytes, int n) {
  std::uint64_t hash = 0x9e3779b97f4a7c15ull ^ static_cast<std::uint64_t>(n);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    hash = Mix(hash ^ word);
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, bytes + i, static_cast<size_t>(n - i));
  return Mix(hash ^ tail);
}

// One search over the states reached from a position, best first by moves made plus the
// weighted estimate of the moves still needed.
class BestFirst {
 public:
  BestFirst(const RuleBoard& board, double weight, long budget, Clock::time_point deadline, const RuleSearchOptions& options)
      : board_(board), weight_(weight), budget_(budget), deadline_(deadline), options_(options),
        keySize_(0), packedSize_(board.PackedSize()) {
    // Room for a typical search at once, so the lists do not copy themselves as they grow.
    const size_t expected = static_cast<size_t>(std::clamp(budget, 1L, 1L << 16));
    nodes_.reserve(expected);
    hashes_.reserve(expected);
    packed_.reserve(expected * static_cast<size_t>(packedSize_));
    keys_.reserve(expected * static_cast<size_t>(MAX_KEY_BYTES / 2));
  }

  RuleSearchResult Run(const RuleState& from, Clock::time_point started) {
    RuleSearchResult result;
    std::uint8_t key[MAX_KEY_BYTES];
    // The root's key length is used for every later key, so the keys of one search must all be
    // equally long. The root is stored before its outcome is tested because a win here is reported
    // as node 0 with no moves.
    keySize_ = board_.Key(from, key);
    Add(-1, {}, 0, from, key, HashBytes(key, keySize_));
    if (from.outcome == RuleOutcome::Won) return Finish(result, 0, RuleVerdict::Won);
    if (from.decided()) return Finish(result, -1, RuleVerdict::Unwinnable);
    std::vector<RuleMove> moves;
    RuleState state, child;
    auto lastReport = Clock::now();
    while (!open_.empty()) {
      // The budget is tested between expansions, so the last expansion may carry the node count
      // past it.
      if (static_cast<long>(nodes_.size()) >= budget_ || ((result.movesMade & 255) == 0 && Clock::now() >= deadline_))
        return Finish(result, -1, RuleVerdict::BudgetRanOut);
      if (options_.progress && SecondsSince(lastReport) >= options_.progressEverySeconds) {
        lastReport = Clock::now();
        options_.progress(static_cast<long>(nodes_.size()), SecondsSince(started));
      }
      // Leaning on the estimate, the search dives: it goes on from the best state the last
      // one led to while that is about as promising as the best anywhere.
      Entry top = open_.top();
      // The dive entry is also in the queue, so taking it needs no pop; its copy there is dropped
      // later as already expanded. With weight 3 and a best queued priority of 10, a dive entry of
      // 12.5 is followed and one of 13.5 is not.
      if (dive_.node >= 0 && weight_ > 1 && dive_.priority <= top.priority + weight_) {
        top = dive_;
      } else {
        open_.pop();
      }
      dive_ = {0, 0, 0, -1};
      // This reference must not be used once children are added, since that can reallocate the
      // node list.
      Node& node = nodes_[static_cast<size_t>(top.node)];
      if (node.expanded || top.depth != node.depth) continue;  // a better way here was found later
      node.expanded = true;
      board_.Unpack(&packed_[static_cast<size_t>(top.node) * packedSize_], state);
      if (state.outcome == RuleOutcome::Won) return Finish(result, top.node, RuleVerdict::Won);
      board_.Moves(state, moves);
      for (const RuleMove& move : moves) {
        child = state;
        board_.Apply(child, move);
        ++result.movesMade;
        // Lost children are counted but never stored, so they take no budget.
        if (child.outcome == RuleOutcome::FailedOutOfSpace) {
          ++result.losses;
          continue;
        }
        // The early win below takes the last node as the goal. That holds because the first win
        // ends a weighted search, so no win can have been stored before this one.
        Reach(top.node, move, child);
        // Leaning on the estimate, a win is taken as soon as it is seen.
        if (weight_ > 1 && child.outcome == RuleOutcome::Won) return Finish(result, static_cast<int>(nodes_.size()) - 1, RuleVerdict::Won);
      }
    }
    return Finish(result, -1, RuleVerdict::Unwinnable);
  }

 private:
  struct Node {
    int parent;
    RuleMove move;
    int depth;
    bool expanded;
  };
  struct Entry {
    double priority;
    double estimate;
    int depth;
    int node;
    bool operator<(const Entry& other) const {  // the top is the lowest priority, then the nearest the goal
      // std::priority_queue puts the greatest entry on top, so both comparisons are reversed.
      if (priority != other.priority) return priority > other.priority;
      return estimate > other.estimate;
    }
  };

  void Reach(int parent, RuleMove move, const RuleState& state) {
    std::uint8_t key[MAX_KEY_BYTES];
    board_.Key(state, key);
    const std::uint64_t hash = HashBytes(key, keySize_);
    const int depth = nodes_[static_cast<size_t>(parent)].depth + 1;
    const int known = Find(key, hash);
    if (known < 0) {
      Add(parent, move, depth, state, key, hash);
      return;
    }
    Node& node = nodes_[static_cast<size_t>(known)];
    // Only a strictly shorter way to a state not yet expanded changes it. The packed state of the
    // first arrival is kept: an equal key means an equal future, and moves name holes rather than
    // screws, so the new path still fits. The older queue entry stays and is recognised by its
    // outdated depth.
    if (node.expanded || depth >= node.depth) return;
    node.parent = parent;
    node.move = move;
    node.depth = depth;
    Push(known, state);
  }

  // Node, hash, key and packed state are appended together so that one index serves them all. The
  // node must be in place before the table insert, which sizes the table by the node count, and
  // before the push, which reads its depth.
  void Add(int parent, RuleMove move, int depth, const RuleState& state, const std::uint8_t* key, std::uint64_t hash) {
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back({parent, move, depth, false});
    hashes_.push_back(hash);
    keys_.insert(keys_.end(), key, key + keySize_);
    packed_.resize(packed_.size() + static_cast<size_t>(packedSize_));
    board_.Pack(state, &packed_[static_cast<size_t>(index) * packedSize_]);
    Insert(index, hash);
    Push(index, state);
  }

  void Push(int index, const RuleState& state) {
    // The shortest search needs an estimate that never overstates; the quick one a sharper one.
    const double estimate = weight_ > 1 ? board_.WorkLeft(state) : board_.MovesAtLeast(state);
    const int depth = nodes_[static_cast<size_t>(index)].depth;
    // At depth 4 with an estimate of 2, the priority is 6 at weight 1 and 10 at weight 3.
    const Entry entry{depth + weight_ * estimate, estimate, depth, index};
    open_.push(entry);
    if (dive_.node < 0 || !(entry < dive_)) dive_ = entry;
  }

  // Each slot holds a node's index and the top half of its key's hash, so a probe that
  // misses touches nothing but the table.
  static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);
  // A slot equal to the empty mark would need an index of all ones, which is -1 and belongs to no
  // node.
  static std::uint64_t Slot(std::uint64_t hash, int index) { return (hash & 0xFFFFFFFF00000000ull) | static_cast<std::uint32_t>(index); }

  int Find(const std::uint8_t* key, std::uint64_t hash) const {
    if (table_.empty()) return -1;
    const size_t mask = table_.size() - 1;
    const std::uint64_t tag = hash & 0xFFFFFFFF00000000ull;
    // The low hash bits choose the starting slot and the high bits form the tag. The probe ends
    // because the table is kept at least half empty; equal tags are still settled by comparing
    // whole keys.
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      const std::uint64_t slot = table_[at];
      if (slot == kEmpty) return -1;
      if ((slot & 0xFFFFFFFF00000000ull) != tag) continue;
      const int index = static_cast<int>(static_cast<std::uint32_t>(slot));
      if (std::memcmp(&keys_[static_cast<size_t>(index) * keySize_], key, static_cast<size_t>(keySize_)) == 0) return index;
    }
  }

  void Insert(int index, std::uint64_t hash) {
    // The count already includes the new node, so the 513th node doubles a table of 1024. Sizes
    // stay powers of two, as the mask requires, and old slots are placed again from the stored
    // hashes because a slot lacks the low half.
    if (nodes_.size() * 2 > table_.size()) {
      std::vector<std::uint64_t> old = std::move(table_);
      table_.assign(std::max<size_t>(1024, old.size() * 2), kEmpty);
      for (std::uint64_t kept : old)
        if (kept != kEmpty) Place(kept, hashes_[static_cast<size_t>(static_cast<std::uint32_t>(kept))]);
    }
    Place(Slot(hash, index), hash);
  }

  void Place(std::uint64_t slot, std::uint64_t hash) {
    const size_t mask = table_.size() - 1;
    size_t at = hash & mask;
    while (table_[at] != kEmpty) at = (at + 1) & mask;
    table_[at] = slot;
  }

  RuleSearchResult& Finish(RuleSearchResult& result, int goal, RuleVerdict verdict) {
    result.verdict = verdict;
    result.states = static_cast<long>(nodes_.size());
    // The root has no parent and contributes no move; a goal of -1 leaves the list empty.
    for (int at = goal; at >= 0 && nodes_[static_cast<size_t>(at)].parent >= 0; at = nodes_[static_cast<size_t>(at)].parent)
      result.moves.push_back(nodes_[static_cast<size_t>(at)].move);
    std::reverse(result.moves.begin(), result.moves.end());
    result.provenShortest = verdict == RuleVerdict::Won && weight_ <= 1;
    return result;
  }

  const RuleBoard& board_;
  const double weight_;
  const long budget_;
  const Clock::time_point deadline_;
  const RuleSearchOptions& options_;
  int keySize_;
  const int packedSize_;
  // Entry i here matches entry i of the hashes, and the i-th fixed-size block of the keys and
  // packed states.
  std::vector<Node> nodes_;
  std::vector<std::uint8_t> keys_;
  std::vector<std::uint64_t> hashes_;  // of each node's key
  std::vector<std::uint8_t> packed_;
  std::vector<std::uint64_t> table_;
  std::priority_queue<Entry> open_;
  Entry dive_{0, 0, 0, -1};  // the best state the latest expansion reached
};

}  // namespace

const char* RuleVerdictName(RuleVerdict verdict) {
  switch (verdict) {
    case RuleVerdict::Won: return "won";
    case RuleVerdict::Unwinnable: return "unwinnable";
    case RuleVerdict::BudgetRanOut: return "budget_ran_out";
  }
  return "?";
}

RuleSearchResult SearchRules(const RuleBoard& board, const RuleState& from, const RuleSearchOptions& options) {
  const auto started = Clock::now();
  const auto never = Clock::time_point::max();
  // Both deadlines count from the common start: with 10 seconds and a share of 0.5, the first pass
  // ends at 5 and the second at 10, so time the first leaves unused passes on.
  const auto deadlineAfter = [&](double share) {
    if (options.seconds <= 0) return never;
    return started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds * share));
  };
  // The default verdict is BudgetRanOut, which lets a share of 0 go straight to the quicker
  // search.
  RuleSearchResult result;
  long spent = 0, made = 0, lost = 0;
  const double share = std::clamp(options.shortestShare, 0.0, 1.0);
  if (share > 0) {
    const long budget = share >= 1 ? options.stateBudget : std::max(1L, static_cast<long>(options.stateBudget * share));
    // The searcher is a temporary, so its tables are freed before the second pass builds its own.
    result = BestFirst(board, 1, budget, deadlineAfter(share), options).Run(from, started);
    spent = result.states;
    made = result.movesMade;
    lost = result.losses;
  }
  // A win or a proof that none exists is final; only an undecided first pass leads on.
  if (share < 1 && result.verdict == RuleVerdict::BudgetRanOut) {
    result = BestFirst(board, options.quickWeight, std::max(1L, options.stateBudget - spent), deadlineAfter(1), options)
                 .Run(from, started);
    // The second pass starts with empty tables, so a state reached in both counts twice in this
    // total.
    result.states += spent;
    result.movesMade += made;
    result.losses += lost;
  }
  result.seconds = SecondsSince(started);
  return result;
}

bool Replay(const RuleBoard& board, const std::vector<RuleMove>& moves, RuleState& state) {
  state = board.Initial();
  for (const RuleMove& move : moves) {
    // Apply requires an allowed move, so the test comes first, and on failure the state is left as
    // the preceding moves made it.
    if (!board.Allows(state, move)) return false;
    board.Apply(state, move);
  }
  return true;
}

bool Replay(const RuleBoard& board, const std::vector<RuleStep>& steps, RuleState& state) {
  state = board.Initial();
  for (const RuleStep& step : steps) {
    if (step.undo) {
      // The undo step holds the move as it was made: undoing 3 to 7 needs the screw still in 7 and
      // hole 3 able to take it. Only the current state is asked; no list of earlier steps is kept
      // here.
      if (!board.CanUndo(state, step.move)) return false;
      board.Undo(state, step.move);
    } else {
      if (!board.Allows(state, step.move)) return false;
      board.Apply(state, step.move);
    }
  }
  return true;
}

}  // namespace VelkGames::Tavron::Rules
