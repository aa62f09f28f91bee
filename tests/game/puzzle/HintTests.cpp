// The hint on every catalogue level, from positions that random play reaches on the rule
// model: a position that wins gets a move, following the hints wins the level, and a
// position from which nothing wins is told as lost, with the undos back to one that wins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "game/puzzle/help/HintFinder.h"
#include "game/puzzle/levelfile/LevelFileParser.h"

namespace {

using namespace VelkGames::Tavron;
using namespace VelkGames::Tavron::Rules;
using Help::FindHint;
using Help::HintAnswer;
using Help::HintKind;
using Help::HintLimits;

const std::filesystem::path kLevels = std::filesystem::path(TAVRON_SOURCE_DIR) / "content" / "levels";

std::vector<std::string> CatalogueFiles() {
  std::ifstream in(kLevels / "catalogue.json");
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  std::vector<std::string> files;
  const std::regex entry("\"file\"\\s*:\\s*\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(all.begin(), all.end(), entry); it != std::sregex_iterator(); ++it)
    files.push_back((*it)[1]);
  return files;
}

// Searches bounded by states alone, so the answers are the same on a slow or busy machine.
HintLimits Deterministic() {
  HintLimits limits;
  limits.seconds = 0;
  limits.stateBudget = 300'000;
  return limits;
}

// How many random positions each level is tried from; scripts and CI keep the default.
int PositionsPerLevel() {
  const char* set = std::getenv("TAVRON_HINT_POSITIONS");
  return set ? std::max(1, std::atoi(set)) : 2;
}

// Random moves from the start, any of the open ones, until `length` or the level is decided.
std::vector<RuleStep> RandomPlay(const RuleBoard& board, std::mt19937& random, int length) {
  std::vector<RuleStep> steps;
  std::vector<RuleMove> open;
  RuleState state = board.Initial();
  for (int i = 0; i < length && !state.decided(); ++i) {
    board.Moves(state, open);
    if (open.empty()) break;
    const RuleMove move = open[random() % open.size()];
    board.Apply(state, move);
    steps.push_back({move, false});
  }
  return steps;
}

class CatalogueHint : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    const auto file = Levels::LoadLevelFile(kLevels / GetParam());
    ASSERT_TRUE(file.ok()) << GetParam();
    RuleBoardBuild built = RuleBoard::Build(*file.level);
    ASSERT_TRUE(built.ok()) << built.error;
    board = built.board;
  }
  std::shared_ptr<const RuleBoard> board;
};

TEST_P(CatalogueHint, FollowingTheHintsFromRandomPositionsWinsOrThePositionIsToldLost) {
  int lost = 0, followed = 0;
  std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(GetParam())));
  for (int position = 0; position < PositionsPerLevel(); ++position) {
    std::vector<RuleStep> steps = RandomPlay(*board, random, 4 + static_cast<int>(random() % 12));
    RuleState state;
    ASSERT_TRUE(Replay(*board, steps, state));
    if (state.outcome == RuleOutcome::Won) continue;
    HintAnswer answer = FindHint(*board, steps, Deterministic());
    ASSERT_NE(answer.kind, HintKind::CannotFollow);
    if (answer.kind == HintKind::NoAnswer) continue;  // too big to tell within the budget
    if (answer.kind == HintKind::Lost) {
      // Told lost: the full search agrees nothing wins, and the offered undos lead to a win.
      EXPECT_NE(SearchRules(*board, state, {}).verdict, RuleVerdict::Won) << steps.size() << " moves in";
      if (answer.undosToWinnable > 0) {
        const auto undoable = Help::UndoableMoves(steps);
        for (int k = 0; k < answer.undosToWinnable; ++k)
          steps.push_back({undoable[undoable.size() - 1 - static_cast<size_t>(k)], true});
        ASSERT_TRUE(Replay(*board, steps, state));
        EXPECT_EQ(SearchRules(*board, state, {}).verdict, RuleVerdict::Won);
      }
      ++lost;
      continue;
    }
    ++followed;
    // A position that wins: each hint is a move the board allows, and following them wins.
    Help::HintMemory memory;
    for (int move = 0; move < 300 && state.outcome == RuleOutcome::Playing; ++move) {
      answer = FindHint(*board, steps, Deterministic(), &memory);
      ASSERT_EQ(answer.kind, HintKind::Move) << Help::HintKindName(answer.kind) << " after " << steps.size() << " moves";
      ASSERT_TRUE(board->Allows(state, answer.move));
      board->Apply(state, answer.move);
      steps.push_back({answer.move, false});
    }
    EXPECT_EQ(state.outcome, RuleOutcome::Won) << "following the hints from " << steps.size() << " moves";
  }
  RecordProperty("lost", lost);
  RecordProperty("followed", followed);
}

TEST(Hint, APlayTheModelCannotReplayIsSaidSoAndAStuckBoardIsLostWithNoUndoBack) {
  const auto parsed = Levels::ParseLevelFile(R"({
    "id": "stuck", "board": { "width": 6, "height": 8 },
    "holes": [ { "name": "pin", "x": 0.5, "y": 0.5 }, { "name": "f", "x": 0.5, "y": -2.5 } ],
    "plates": [ { "name": "red", "colour": "#E04848", "direction": "up",
                  "grid": { "x": 0, "y": 1, "rows": ["#"] }, "holes": [ { "hole": "pin", "x": 0.5, "y": 0.5 } ] } ],
    "screws": [ { "name": "s1", "hole": "pin" }, { "name": "s2", "hole": "f" } ]
  })", "stuck.json");
  ASSERT_TRUE(parsed.ok());
  const auto board = RuleBoard::Build(*parsed.level).board;
  ASSERT_TRUE(board);
  const HintAnswer stuck = FindHint(*board, {}, Deterministic());
  EXPECT_EQ(stuck.kind, HintKind::Lost);
  EXPECT_EQ(stuck.undosToWinnable, -1);
  const RuleMove nowhere{static_cast<std::uint8_t>(board->FindHole("pin")), static_cast<std::uint8_t>(board->FindHole("f"))};
  EXPECT_EQ(FindHint(*board, {{nowhere, false}}, Deterministic()).kind, HintKind::CannotFollow);
}

INSTANTIATE_TEST_SUITE_P(Levels, CatalogueHint, ::testing::ValuesIn(CatalogueFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return std::filesystem::path(info.param).stem().string();
                         });

}  // namespace
