// The rule model against the real board. Both make the same moves: random sequences of the
// model's open moves that do not lose, drawn once per level with a fixed seed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

#include <fmt/format.h>

#include "bench/rules/BenchGame.h"
#include "game/bot/BoardSession.h"
#include "game/bot/RulesAgreement.h"
#include "game/puzzle/levelfile/LevelFileParser.h"
#include "game/puzzle/rules/RuleSearch.h"

namespace {

using namespace VelkGames::Tavron;
using namespace VelkGames::Tavron::Bot;
using namespace VelkGames::Tavron::Rules;

const std::filesystem::path kLevels = std::filesystem::path(TAVRON_SOURCE_DIR) / "content" / "levels";

struct Loaded {
  Levels::LevelFile level;
  std::shared_ptr<const RuleBoard> board;
};

const Loaded& Level(const std::string& id) {
  static std::map<std::string, Loaded> loaded;
  auto it = loaded.find(id);
  if (it == loaded.end()) {
    const auto file = Levels::LoadLevelFile(kLevels / (id + ".json"));
    if (!file.ok()) throw std::runtime_error("cannot read " + id);
    RuleBoardBuild built = RuleBoard::Build(*file.level);
    if (!built.ok()) throw std::runtime_error(built.error);
    it = loaded.emplace(id, Loaded{*file.level, built.board}).first;
  }
  return it->second;
}

// Up to `length` random moves from the start that keep the level open.
std::vector<RuleMove> RandomOpenSequence(const RuleBoard& board, std::mt19937& random, int length, RuleState& end) {
  std::vector<RuleMove> sequence, open;
  end = board.Initial();
  for (int i = 0; i < length; ++i) {
    board.Moves(end, open);
    std::shuffle(open.begin(), open.end(), random);
    bool moved = false;
    for (const RuleMove& move : open) {
      RuleState next = end;
      board.Apply(next, move);
      if (next.decided()) continue;
      end = next;
      sequence.push_back(move);
      moved = true;
      break;
    }
    if (!moved) break;
  }
  return sequence;
}

std::vector<RuleMove> Sequence(const RuleBoard& board, std::uint32_t seed) {
  std::mt19937 random(seed);
  RuleState end;
  return RandomOpenSequence(board, random, 30, end);
}

// The model: the sequence from the start, state copies included.
void BM_ModelMoves(benchmark::State& state, const char* id) {
  const RuleBoard& board = *Level(id).board;
  const std::vector<RuleMove> moves = Sequence(board, 1);
  long made = 0;
  for (auto _ : state) {
    RuleState now = board.Initial();
    for (const RuleMove& move : moves) board.Apply(now, move);
    benchmark::DoNotOptimize(now);
    made += static_cast<long>(moves.size());
  }
  state.SetItemsProcessed(made);
}
BENCHMARK_CAPTURE(BM_ModelMoves, level_009, "level_009");
BENCHMARK_CAPTURE(BM_ModelMoves, level_029, "level_029");
BENCHMARK_CAPTURE(BM_ModelMoves, level_044, "level_044");

// The real board: the same sequence, each move as the search used to make it (both taps in
// frames one physics step long, the plates then run to rest). The board is built afresh
// between rounds, outside the timing.
void BM_BoardMoves(benchmark::State& state, const char* id) {
  const Loaded& loaded = Level(id);
  const std::vector<RuleMove> moves = Sequence(*loaded.board, 1);
  long made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      BoardSession session(BenchGame(), loaded.level);
      state.ResumeTiming();
      for (const RuleMove& move : moves) session.PlayQuickly(ToHoleMove(*loaded.board, move));
      state.PauseTiming();
    }
    state.ResumeTiming();
    made += static_cast<long>(moves.size());
  }
  state.SetItemsProcessed(made);
}
BENCHMARK_CAPTURE(BM_BoardMoves, level_009, "level_009")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BoardMoves, level_029, "level_029")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BoardMoves, level_044, "level_044")->Unit(benchmark::kMillisecond);

// Every catalogue level solved on the model alone (no proof on the real board), one after
// another on one thread. share 0: the quick search; 0.25: the solver's default, a shortest
// solution first where a quarter of a million states allow.
void BM_SolveCatalogue(benchmark::State& state) {
  RuleSearchOptions options;
  options.shortestShare = static_cast<double>(state.range(0)) / 100.0;
  options.stateBudget = 1'000'000;
  std::vector<const RuleBoard*> boards;
  for (int i = 0;; ++i) {
    const std::string id = fmt::format("level_{:03}", i);
    if (!std::filesystem::exists(kLevels / fmt::format("{}.json", id))) break;
    boards.push_back(Level(id).board.get());
  }
  long states = 0, unsolved = 0, shortest = 0;
  for (auto _ : state)
    for (const RuleBoard* board : boards) {
      const RuleSearchResult found = SearchRules(*board, board->Initial(), options);
      states += found.states;
      unsolved += found.verdict != RuleVerdict::Won;
      shortest += found.provenShortest;
    }
  state.counters["levels"] = static_cast<double>(boards.size());
  state.counters["unsolved"] = benchmark::Counter(static_cast<double>(unsolved), benchmark::Counter::kAvgIterations);
  state.counters["proven_shortest"] = benchmark::Counter(static_cast<double>(shortest), benchmark::Counter::kAvgIterations);
  state.counters["states"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SolveCatalogue)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveCatalogue)->Arg(25)->Unit(benchmark::kMillisecond)->Iterations(1);

// The heaviest levels, quick search: level_044 was the heaviest of the drawn boards, and
// level_184 is the heaviest of the whole catalogue.
void BM_SolveHeaviest(benchmark::State& state, const char* id) {
  const RuleBoard& board = *Level(id).board;
  RuleSearchOptions options;
  options.shortestShare = 0;
  long moves = 0;
  for (auto _ : state) {
    const RuleSearchResult found = SearchRules(board, board.Initial(), options);
    if (found.verdict != RuleVerdict::Won) state.SkipWithError("not solved");
    moves = static_cast<long>(found.moves.size());
  }
  state.counters["solution_moves"] = static_cast<double>(moves);
}
BENCHMARK_CAPTURE(BM_SolveHeaviest, level_044, "level_044")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SolveHeaviest, level_184, "level_184")->Unit(benchmark::kMillisecond);

// A hint from the player's position: searches from positions 5 to 25 random open moves into
// each level, each with the hint's 100 ms. Reports the median and the slowest search, how
// many positions had no answer within the time and how many were proven lost; those with no
// answer in time are searched again for up to 2 s to tell how many could be won.
std::vector<std::string> CatalogueIds() {
  std::vector<std::string> ids;
  for (int i = 0; std::filesystem::exists(kLevels / fmt::format("level_{:03}.json", i)); ++i) ids.push_back(fmt::format("level_{:03}", i));
  return ids;
}

void BM_SearchFromRandomPositions(benchmark::State& state, std::vector<std::string> ids) {
  if (ids.empty()) ids = CatalogueIds();
  RuleSearchOptions options;
  options.shortestShare = 0;
  options.seconds = 0.1;
  RuleSearchOptions longer = options;
  longer.seconds = 2;
  std::vector<double> times;
  std::string slowest;
  long timedOut = 0, unwinnable = 0, wonLater = 0, lostLater = 0;
  for (auto _ : state) {
    times.clear();
    timedOut = unwinnable = wonLater = lostLater = 0;
    for (const std::string& id : ids) {
      const RuleBoard& board = *Level(id).board;
      std::mt19937 random(7);
      for (int i = 0; i < 30; ++i) {
        RuleState from;
        RandomOpenSequence(board, random, 5 + i % 21, from);
        const RuleSearchResult found = SearchRules(board, from, options);
        if (times.empty() || found.seconds > *std::max_element(times.begin(), times.end()))
          slowest = fmt::format("{} position {}", id, i);
        times.push_back(found.seconds);
        if (found.verdict == RuleVerdict::Unwinnable) ++unwinnable;
        if (found.verdict != RuleVerdict::BudgetRanOut) continue;
        ++timedOut;
        state.PauseTiming();
        const RuleVerdict later = SearchRules(board, from, longer).verdict;
        wonLater += later == RuleVerdict::Won;
        lostLater += later == RuleVerdict::Unwinnable;
        state.ResumeTiming();
      }
    }
  }
  std::sort(times.begin(), times.end());
  state.SetLabel("slowest: " + slowest);
  state.counters["positions"] = static_cast<double>(times.size());
  state.counters["median_ms"] = times[times.size() / 2] * 1000;
  state.counters["worst_ms"] = times.back() * 1000;
  state.counters["no_answer_in_time"] = static_cast<double>(timedOut);
  state.counters["proven_lost"] = static_cast<double>(unwinnable);
  state.counters["won_within_2s"] = static_cast<double>(wonLater);
  state.counters["lost_within_2s"] = static_cast<double>(lostLater);
}
// The three drawn boards that were the hardest before the catalogue grew, then every level.
BENCHMARK_CAPTURE(BM_SearchFromRandomPositions, level_042_to_044, std::vector<std::string>{"level_042", "level_043", "level_044"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_SearchFromRandomPositions, catalogue, std::vector<std::string>{})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
