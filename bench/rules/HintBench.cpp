// The hint as the player gets it, on the hardest levels for it: from positions that random
// play reaches on the real board, the play (as the board's move history names it) is turned
// into the model's moves, replayed on a state of its own, checked against the live board and
// searched for a winning line, with the limits the game gives the hint. The boards are built
// and played outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "bench/rules/BenchGame.h"
#include "engine/core/Find.h"
#include "game/bot/BoardSession.h"
#include "game/bot/RulesAgreement.h"
#include "game/puzzle/board/BoardIndex.h"
#include "game/puzzle/help/HintBoardCheck.h"
#include "game/puzzle/help/HintFinder.h"
#include "game/puzzle/levelfile/LevelFileParser.h"
#include "game/puzzle/rules/RuleSearch.h"

namespace {

using namespace VelkGames::Tavron;
using namespace VelkGames::Tavron::Bot;
using namespace VelkGames::Tavron::Rules;
using Clock = std::chrono::steady_clock;

const std::filesystem::path kHintLevels = std::filesystem::path(TAVRON_SOURCE_DIR) / "content" / "levels";

// A position as the board's history holds it: each move by the names of its holes.
std::vector<HoleMove> RandomPlay(const RuleBoard& board, std::mt19937& random, int length) {
  std::vector<HoleMove> play;
  std::vector<RuleMove> open;
  RuleState now = board.Initial();
  for (int i = 0; i < length; ++i) {
    board.Moves(now, open);
    std::shuffle(open.begin(), open.end(), random);
    const auto keepsOpen = std::find_if(open.begin(), open.end(), [&](const RuleMove& move) {
      RuleState next = now;
      board.Apply(next, move);
      return !next.decided();
    });
    if (keepsOpen == open.end()) break;
    board.Apply(now, *keepsOpen);
    play.push_back(ToHoleMove(board, *keepsOpen));
  }
  return play;
}

// What the hint button does before it shows anything, timed.
struct HintTiming {
  double seconds = 0;
  Help::HintKind kind = Help::HintKind::NoAnswer;
  bool followed = true;
};

HintTiming TimeHint(const RuleBoard& model, const std::vector<HoleMove>& play, const Board::BoardIndex& index) {
  HintTiming timing;
  const auto started = Clock::now();
  std::vector<RuleStep> steps;
  for (const HoleMove& move : play) {
    const int from = model.FindHole(move.from), to = model.FindHole(move.to);
    steps.push_back({{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)}, false});
  }
  RuleState position;
  timing.followed = Replay(model, steps, position) && Help::ModelMatchesBoard(model, position, index);
  if (timing.followed) timing.kind = Help::FindHint(model, steps, {}).kind;
  timing.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  return timing;
}

// 30 positions per level, 5 to 25 random moves in that keep the level open.
void BM_HintFromRandomPositions(benchmark::State& state, const char* id) {
  const auto file = Levels::LoadLevelFile(kHintLevels / (std::string(id) + ".json"));
  if (!file.ok()) return state.SkipWithError("cannot read the level");
  const RuleBoardBuild built = RuleBoard::Build(*file.level);
  if (!built.ok()) return state.SkipWithError(built.error.c_str());
  std::vector<double> times;
  long moves = 0, lost = 0, noAnswer = 0, notFollowed = 0;
  for (auto _ : state) {
    std::mt19937 random(7);
    for (int i = 0; i < 30; ++i) {
      state.PauseTiming();
      const std::vector<HoleMove> play = RandomPlay(*built.board, random, 5 + i % 21);
      BoardSession session(BenchGame(), *file.level);
      bool played = true;
      for (const HoleMove& move : play) played = played && session.PlayQuickly(move);
      const auto* index = eng::FindObjectOfType<Board::BoardIndex>();
      state.ResumeTiming();
      if (!played || !index) {
        ++notFollowed;
        continue;
      }
      const HintTiming timing = TimeHint(*built.board, play, *index);
      times.push_back(timing.seconds);
      notFollowed += !timing.followed;
      moves += timing.followed && timing.kind == Help::HintKind::Move;
      lost += timing.followed && timing.kind == Help::HintKind::Lost;
      noAnswer += timing.followed && timing.kind == Help::HintKind::NoAnswer;
    }
  }
  std::sort(times.begin(), times.end());
  state.counters["positions"] = static_cast<double>(times.size());
  state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2] * 1000;
  state.counters["worst_ms"] = times.empty() ? 0 : times.back() * 1000;
  state.counters["moves"] = static_cast<double>(moves);
  state.counters["lost"] = static_cast<double>(lost);
  state.counters["no_answer"] = static_cast<double>(noAnswer);
  state.counters["not_followed"] = static_cast<double>(notFollowed);
}
// The three levels whose positions take the search longest (level_184 is also the heaviest
// to solve from its start), and the level whose random positions are most often lost, where
// the hint looks back through the undos for a position that wins.
BENCHMARK_CAPTURE(BM_HintFromRandomPositions, level_130, "level_130")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_HintFromRandomPositions, level_135, "level_135")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_HintFromRandomPositions, level_184, "level_184")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_HintFromRandomPositions, level_171_often_lost, "level_171")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
