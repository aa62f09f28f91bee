// Boards played through the real input path: what a tap sequence comes to, the events it
// leaves, and the state keys the search compares.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/bot/BoardSession.h"
#include "game/bot/TapSequencePlayer.h"
#include "tests/tools/ToolTestSupport.h"

namespace tools_test {
namespace {

using namespace VelkGames::Tavron::Bot;

std::vector<std::string> Kinds(const std::vector<BoardEvent>& events) {
  std::vector<std::string> kinds;
  for (const auto& event : events) kinds.push_back(BoardEventKindName(event.kind));
  return kinds;
}

struct OutcomeCase {
  const char* name;
  const char* board;
  std::vector<std::string> taps;
  double pause;
  Outcome expected;
  friend void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }
};

class PlayOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(PlayOutcome, ComesOutAsTheGameDecides) {
  const OutcomeCase& c = GetParam();
  HeadlessGame game;
  const PlayReport report = PlayTaps(game, Parse(c.board), c.taps, {c.pause});
  EXPECT_TRUE(report.error.empty()) << report.error;
  EXPECT_EQ(OutcomeName(report.outcome), std::string(OutcomeName(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, PlayOutcome,
    ::testing::Values(OutcomeCase{"won", kTwoScrewBoard, {"a", "left", "b", "right"}, 0, Outcome::Won},
                      OutcomeCase{"half_done", kTwoScrewBoard, {"a", "left"}, 0, Outcome::Unfinished},
                      OutcomeCase{"stuck", kDeadEndBoard, {"a", "ahead"}, 0, Outcome::FailedOutOfSpace},
                      // 60 s of clock, and a player who waits 40 s before each tap.
                      OutcomeCase{"too_slow", kTwoScrewBoard, {"a", "left", "b", "right"}, 40, Outcome::FailedOutOfTime},
                      OutcomeCase{"rope_allows", kRopeBoard, {"g", "near", "r", "g"}, 0, Outcome::Won}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayTaps, ReportsTheEventsInOrderWithTheNamesOfTheFile) {
  HeadlessGame game;
  const PlayReport report = PlayTaps(game, Parse(kTwoScrewBoard), {"a", "left", "b", "right"});
  EXPECT_EQ(Kinds(report.events), (std::vector<std::string>{"up", "set", "up", "set", "block-out"}));
  EXPECT_EQ(report.events[0].screw, "s1");
  EXPECT_EQ(report.events[1].hole, "left");
  EXPECT_EQ(report.events[3].hole, "right");
  EXPECT_EQ(report.events[4].plate, "red");
  EXPECT_TRUE(report.platesLeft.empty());
  EXPECT_EQ(report.tapsPlayed, 4);
  // Each event comes later than the one before; the plate leaves after the last screw moved.
  for (size_t i = 1; i < report.events.size(); ++i) EXPECT_GE(report.events[i].time, report.events[i - 1].time);
  EXPECT_GT(report.time, report.events[3].time);
}

TEST(PlayTaps, ASecondTapOnTheLiftedScrewPutsItBack) {
  HeadlessGame game;
  const PlayReport report = PlayTaps(game, Parse(kTwoScrewBoard), {"a", "a"});
  EXPECT_EQ(Kinds(report.events), (std::vector<std::string>{"up", "return"}));
  EXPECT_EQ(report.events[1].hole, "a");
  EXPECT_EQ(report.platesLeft, std::vector<std::string>{"red"});
}

TEST(PlayTaps, TheRopeHoldsATiedScrewBackFromAFarHole) {
  HeadlessGame game;
  const PlayReport report = PlayTaps(game, Parse(kRopeBoard), {"g", "far"});
  EXPECT_EQ(Kinds(report.events), (std::vector<std::string>{"up", "rope-back", "return"}));
  EXPECT_EQ(report.events[1].screw, "sg");
  EXPECT_EQ(report.events[1].hole, "far");
  EXPECT_EQ(report.events[2].hole, "g");  // back in its own hole
}

TEST(PlayTaps, StopsAtTheFirstTapAfterTheLevelIsDecided) {
  HeadlessGame game;
  const PlayReport report = PlayTaps(game, Parse(kTwoScrewBoard), {"a", "left", "b", "right", "left", "a"});
  EXPECT_EQ(report.outcome, Outcome::Won);
  EXPECT_EQ(report.tapsPlayed, 4);
}

TEST(PlayTaps, NamesATapOnAHoleTheBoardDoesNotHave) {
  HeadlessGame game;
  const PlayReport report = PlayTaps(game, Parse(kTwoScrewBoard), {"a", "nowhere"});
  EXPECT_EQ(report.tapsPlayed, 1);
  EXPECT_NE(report.error.find("\"nowhere\""), std::string::npos) << report.error;
}

TEST(BoardSession, OneGamePlaysBoardAfterBoardWithoutCarryingAnythingOver) {
  HeadlessGame game;
  const auto board = Parse(kDeadEndBoard);
  for (int round = 0; round < 3; ++round) {
    // A lost game's screen must not keep the next board from hearing its taps.
    BoardSession session(game, board);
    ASSERT_TRUE(session.Play({"a", "ahead"})) << "round " << round;
    EXPECT_EQ(session.outcome(), Outcome::FailedOutOfSpace) << "round " << round;
  }
  BoardSession session(game, Parse(kTwoScrewBoard));
  EXPECT_TRUE(session.Play({"a", "left"}));
  EXPECT_TRUE(session.Play({"b", "right"}));
  EXPECT_EQ(session.outcome(), Outcome::Won);
}

TEST(BoardSession, AQuickMoveComesToTheSameStateAsAPlayersMove) {
  HeadlessGame game;
  const auto board = Parse(kRopeBoard);
  std::string played;
  double playersTime = 0;
  {
    BoardSession session(game, board);
    ASSERT_TRUE(session.Play({"g", "near"}));
    played = session.probe().StateKey();
    playersTime = session.PlayTime();
  }
  BoardSession session(game, board);
  ASSERT_TRUE(session.PlayQuickly({"g", "near"}));
  EXPECT_EQ(session.probe().StateKey(), played);
  // It waits neither for the lift between the taps nor for the screw to come down.
  EXPECT_LT(session.PlayTime(), playersTime - 0.5);
}

TEST(BoardProbe, UntiedScrewsAreAlikeInTheStateKey) {
  HeadlessGame game;
  const auto board = Parse(kUnwinnableBoard);
  auto keyAfter = [&](std::vector<HoleMove> moves) {
    BoardSession session(game, board);
    for (const auto& move : moves) EXPECT_TRUE(session.PlayQuickly(move));
    return session.probe().StateKey();
  };
  // s2 into the free hole; or s1 into the free hole and s2 into s1's hole: either way a
  // screw sits in a and one in the free hole, and b is empty.
  const std::string direct = keyAfter({{"b", "free"}});
  EXPECT_EQ(keyAfter({{"a", "free"}, {"b", "a"}}), direct);
  EXPECT_NE(keyAfter({}), direct);
  EXPECT_NE(keyAfter({{"a", "free"}}), direct);  // which plate hole is empty still counts
}

TEST(BoardProbe, OffersOnlyTheMovesTheBoardWouldMake) {
  HeadlessGame game;
  BoardSession session(game, Parse(kRopeBoard));
  const auto moves = session.probe().Moves();
  auto offered = [&](const HoleMove& move) { return std::find(moves.begin(), moves.end(), move) != moves.end(); };
  EXPECT_TRUE(offered({"g", "near"}));
  EXPECT_FALSE(offered({"g", "far"}));  // beyond the rope
  EXPECT_FALSE(offered({"g", "r"}));    // a hole with a screw in it
  EXPECT_FALSE(offered({"near", "g"})); // no screw to lift there
}

}  // namespace
}  // namespace tools_test
