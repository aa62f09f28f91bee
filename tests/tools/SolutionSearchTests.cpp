// The search on small boards: it finds a win that a fresh replay confirms, says so when there
// is none, and its measures are repeatable.
#include <gtest/gtest.h>

#include "game/bot/RandomPlayouts.h"
#include "game/bot/SolutionSearch.h"
#include "tests/tools/ToolTestSupport.h"

namespace tools_test {
namespace {

using namespace VelkGames::Tavron::Bot;

TEST(SolutionSearch, FindsAShortestWinThatAFreshBoardConfirms) {
  HeadlessGame game;
  SearchOptions options;
  options.heuristicWeight = 1;
  SolutionSearch search(game, Parse(kTwoScrewBoard), options);
  const SearchResult result = search.Run();
  ASSERT_TRUE(result.solved);
  EXPECT_EQ(result.solution.size(), 2u);  // one move per screw
  EXPECT_TRUE(search.Wins(result.solution));
  EXPECT_EQ(result.replayMismatches, 0);
}

TEST(SolutionSearch, WinsWithinTheRope) {
  HeadlessGame game;
  SolutionSearch search(game, Parse(kRopeBoard));
  const SearchResult result = search.Run();
  ASSERT_TRUE(result.solved);
  for (const auto& move : result.solution) EXPECT_NE(move.to, "far");
}

TEST(SolutionSearch, ReportsNoSolutionForABoardThatCannotBeWon) {
  HeadlessGame game;
  SearchOptions options;
  options.moveBudget = 2000;
  const SearchResult result = SolutionSearch(game, Parse(kUnwinnableBoard), options).Run();
  EXPECT_FALSE(result.solved);
  EXPECT_TRUE(result.solution.empty());
  EXPECT_GT(result.statesExplored, 1);
  EXPECT_LT(result.movesSimulated, options.moveBudget);  // it ran out of states, not of budget
}

TEST(SolutionSearch, CountsTheMovesThatLose) {
  HeadlessGame game;
  SearchOptions options;
  options.attempts = 1;
  const SearchResult result = SolutionSearch(game, Parse(kDeadEndBoard), options).Run();
  EXPECT_FALSE(result.solved);
  EXPECT_EQ(result.losses, 1);  // its one move, tried once
  EXPECT_DOUBLE_EQ(result.LossShare(), 1.0);
}

TEST(SolutionSearch, GivesUpAtTheBudget) {
  HeadlessGame game;
  SearchOptions options;
  options.onRules = false;
  options.moveBudget = 1;
  options.attempts = 1;
  const SearchResult result = SolutionSearch(game, Parse(kTwoScrewBoard), options).Run();
  EXPECT_FALSE(result.solved);
  EXPECT_EQ(result.movesSimulated, 1);
}

TEST(SolutionSearch, WinsChecksASequenceOnAFreshBoard) {
  HeadlessGame game;
  SolutionSearch search(game, Parse(kTwoScrewBoard));
  EXPECT_TRUE(search.Wins({{"a", "left"}, {"left", "right"}, {"right", "left"}, {"b", "right"}}));
  EXPECT_FALSE(search.Wins({{"a", "left"}}));
  EXPECT_FALSE(search.Wins({{"left", "a"}, {"b", "right"}}));  // nothing to lift in "left"
}

TEST(DifficultyOf, GrowsWithLengthAndFailuresWithinOneToTen) {
  struct Case {
    size_t moves;
    double failShare;
    int expected;
  };
  for (const Case c : {Case{1, 0, 1}, Case{12, 0, 2}, Case{12, 0.5, 6}, Case{30, 1, 10}, Case{0, 0, 1}})
    EXPECT_EQ(DifficultyOf(c.moves, c.failShare), c.expected) << c.moves << " moves, " << c.failShare;
}

TEST(RandomPlayouts, TheSameSeedGivesTheSamePlayers) {
  HeadlessGame game;
  const auto board = Parse(kDeadEndBoard);
  const PlayoutStats first = RunRandomPlayouts(game, board, 6, 4, 7);
  const PlayoutStats second = RunRandomPlayouts(game, board, 6, 4, 7);
  EXPECT_EQ(first.played, 6);
  EXPECT_EQ(first.lost, second.lost);
  EXPECT_EQ(first.won, second.won);
  // Its only move loses the board, so no player can win it.
  EXPECT_EQ(first.lost, 6);
  EXPECT_DOUBLE_EQ(first.FailShare(), 1.0);
}

}  // namespace
}  // namespace tools_test
