// How fast levels are made: a board drawn to a recipe (before any proof), two boards
// compared, and the closest pair found among two hundred boards.
#include <benchmark/benchmark.h>

#include <string>

#include "apps/tavron-levels/BoardGenerator.h"
#include "apps/tavron-levels/BoardSimilarity.h"
#include "game/puzzle/levelfile/LevelFileParser.h"

namespace {

using namespace tavron::levels;
namespace Levels = VelkGames::Tavron::Levels;

// Two sizes of recipe, split at six plates: 4 gives a 7 by 9 board on 2 layers without ropes or
// hidden holes, 10 gives 9 by 12 on 4 layers with two of each.
BoardRecipe Recipe(int plates) {
  BoardRecipe recipe;
  recipe.width = plates > 6 ? 9 : 7;
  recipe.height = plates > 6 ? 12 : 9;
  recipe.plates = plates;
  recipe.layers = plates > 6 ? 4 : 2;
  recipe.ropes = plates > 6 ? 2 : 0;
  recipe.hiddenHoles = plates > 6 ? 2 : 0;
  return recipe;
}

void BM_DrawBoard(benchmark::State& state) {
  const BoardRecipe recipe = Recipe(static_cast<int>(state.range(0)));
  std::uint64_t seed = 0;
  std::string why;
  // The seed rises every round, so the time averages over different boards, and rounds whose draw
  // yields no board count too.
  for (auto _ : state) benchmark::DoNotOptimize(BoardGenerator::Draw(recipe, "bench", ++seed, why));
}
BENCHMARK(BM_DrawBoard)->Arg(4)->Arg(10)->Unit(benchmark::kMicrosecond);

std::vector<BoardFingerprint> Fingerprints(int count) {
  std::vector<BoardFingerprint> boards;
  std::string why;
  // Counts the boards kept, not the seeds tried, so a failed draw or parse just moves on to the
  // next seed.
  for (std::uint64_t seed = 1; static_cast<int>(boards.size()) < count; ++seed) {
    std::string id = "b";
    id += std::to_string(seed);
    // Odd seeds draw 4 plates and even ones 10, so the set mixes both sizes.
    const auto board = BoardGenerator::Draw(Recipe(seed % 2 ? 4 : 10), id, seed, why);
    if (!board) continue;
    const auto level = Levels::ParseLevelFile(board->text, "bench.json");
    if (level.ok()) boards.emplace_back(*level.level);
  }
  return boards;
}

void BM_CompareTwoBoards(benchmark::State& state) {
  // Drawn and parsed before the loop, so only the comparison is timed.
  const auto boards = Fingerprints(2);
  for (auto _ : state) benchmark::DoNotOptimize(BoardSimilarity(boards[0], boards[1]));
}
BENCHMARK(BM_CompareTwoBoards)->Unit(benchmark::kMicrosecond);

void BM_ClosestPairOf200(benchmark::State& state) {
  const auto boards = Fingerprints(200);
  for (auto _ : state) benchmark::DoNotOptimize(ClosestPairs(boards, 3));
}
// Two hundred boards form 200 * 199 / 2 = 19,900 pairs; the round count is fixed at two.
BENCHMARK(BM_ClosestPairOf200)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
