// How fast the headless board runs for the level tools. One game serves every benchmark,
// as it serves every level in a run of the tools.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "game/bot/BoardSession.h"
#include "game/bot/SolutionSearch.h"
#include "game/puzzle/levelfile/LevelFileParser.h"

namespace {

using namespace VelkGames::Tavron;
using namespace VelkGames::Tavron::Bot;

HeadlessGame& Game() {
  static HeadlessGame game;
  return game;
}

const Levels::LevelFile& Catalogued(const std::string& id) {
  static std::map<std::string, Levels::LevelFile> loaded;
  auto it = loaded.find(id);
  if (it == loaded.end()) {
    const auto file = Levels::LoadLevelFile(std::filesystem::path(TAVRON_SOURCE_DIR) / "content" / "levels" / (id + ".json"));
    if (!file.ok()) throw std::runtime_error("cannot read " + id);
    it = loaded.emplace(id, *file.level).first;
  }
  return it->second;
}

// A board of 6 plates on 3 layers with 12 screws, built and taken down.
void BM_BuildBoard(benchmark::State& state) {
  const auto& level = Catalogued("level_021");
  for (auto _ : state) {
    BoardSession session(Game(), level);
    benchmark::DoNotOptimize(session.probe().valid());
  }
}
BENCHMARK(BM_BuildBoard)->Unit(benchmark::kMicrosecond);

// A screw moved off its plate and back, the way the search moves: the same two moves on the
// same board, so the board's state stays the same from round to round.
void BM_MoveAndBack(benchmark::State& state) {
  BoardSession session(Game(), Catalogued("level_021"));
  const HoleMove there = session.probe().Moves().front();
  const HoleMove back{there.to, there.from};
  const bool quick = state.range(0) != 0;
  for (auto _ : state) {
    if (quick) {
      session.PlayQuickly(there);
      session.PlayQuickly(back);
    } else {
      session.Play(there);
      session.Play(back);
    }
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.SetLabel(quick ? "search's quick moves" : "a player's moves, settled after each tap");
}
BENCHMARK(BM_MoveAndBack)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Whole searches, shortening and the final replay included.
void BM_Solve(benchmark::State& state, const char* id) {
  long states = 0, moves = 0;
  for (auto _ : state) {
    const SearchResult result = SolutionSearch(Game(), Catalogued(id)).Run();
    if (!result.solved) state.SkipWithError("not solved");
    states += result.statesExplored;
    moves += result.movesSimulated;
  }
  state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_Solve, level_009_small, "level_009")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, level_029_medium, "level_029")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, level_043_large, "level_043")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
