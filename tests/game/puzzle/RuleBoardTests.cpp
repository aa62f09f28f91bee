// The rule model of a board on small boards whose outcome can be worked out by hand: where
// plates stop, which holes they cover, ropes, the outcome, state keys, and the search.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/puzzle/levelfile/LevelFileParser.h"
#include "game/puzzle/rules/RuleBoard.h"
#include "game/puzzle/rules/RuleSearch.h"

namespace {

using namespace VelkGames::Tavron;
using namespace VelkGames::Tavron::Rules;

std::shared_ptr<const RuleBoard> Model(const std::string& json) {
  auto parsed = Levels::ParseLevelFile(json, "board.json");
  EXPECT_TRUE(parsed.ok()) << (parsed.errors.empty() ? "" : parsed.errors.front().ToString());
  if (!parsed.ok()) return nullptr;
  RuleBoardBuild built = RuleBoard::Build(*parsed.level);
  EXPECT_TRUE(built.ok()) << built.error;
  return built.board;
}

RuleMove Move(const RuleBoard& board, const char* from, const char* to) {
  return {static_cast<std::uint8_t>(board.FindHole(from)), static_cast<std::uint8_t>(board.FindHole(to))};
}

// A plate going up, pinned by two screws; a board hole "ahead" in its way (x 0.5, y 3.5) and
// two free holes beside it. The plate spans x -2..1, y 1..2 and comes to the board's top at y 4.
const char* kPlateAndAhead = R"({
  "id": "ahead", "duration": 60, "board": {"width": 6, "height": 8},
  "holes": [{"name": "a", "x": -1.5, "y": 1.5}, {"name": "b", "x": 0.5, "y": 1.5},
            {"name": "ahead", "x": 0.5, "y": 3.5}, {"name": "left", "x": -2.5, "y": -3.5},
            {"name": "right", "x": 2.5, "y": -3.5}],
  "plates": [{"name": "red", "colour": "#E04848", "direction": "up", "speed": 3,
              "grid": {"x": -2, "y": 2, "rows": ["###"]},
              "holes": [{"hole": "a", "x": -1.5, "y": 1.5}, {"hole": "b", "x": 0.5, "y": 1.5}]}],
  "screws": [{"name": "s1", "hole": "a"}, {"name": "s2", "hole": "b"}]
})";

TEST(RuleBoard, APlateLeavesWhenItsLastScrewGoesAndWaitsShortOfAScrewInItsWay) {
  const auto board = Model(kPlateAndAhead);
  ASSERT_TRUE(board);
  RuleState state = board->Initial();
  EXPECT_EQ(state.outcome, RuleOutcome::Playing);
  EXPECT_FALSE(state.Available(board->FindHole("a")));
  EXPECT_TRUE(state.Available(board->FindHole("ahead")));

  board->Apply(state, Move(*board, "a", "ahead"));  // one screw left: still pinned
  EXPECT_EQ(state.plate[0], PlateState::Pinned);
  EXPECT_TRUE(state.Available(board->FindHole("a")));  // a pinned plate's empty hole takes a screw

  board->Apply(state, Move(*board, "b", "left"));
  // Released, it slides up to 0.02 short of the screw in "ahead": its top edge (y 2) stops at
  // y 3.5 - 0.2 (the screw's body) - 0.02.
  ASSERT_EQ(state.plate[0], PlateState::Waiting);
  EXPECT_NEAR(state.offset[0], 3.5 - 0.2 - 2 - 0.02, 1e-4);
  // Its own holes, now board holes, are clear of it again.
  EXPECT_TRUE(state.Available(board->FindHole("a")));
  EXPECT_TRUE(state.Available(board->FindHole("b")));
  EXPECT_EQ(state.outcome, RuleOutcome::Playing);

  board->Apply(state, Move(*board, "ahead", "right"));  // the way is clear: it leaves
  EXPECT_EQ(state.plate[0], PlateState::Out);
  EXPECT_EQ(state.outcome, RuleOutcome::Won);
  EXPECT_EQ(state.placements, 3u);
}

TEST(RuleBoard, AScrewMovedWithinItsOwnPlateKeepsThePlatePinned) {
  const auto board = Model(kPlateAndAhead);
  ASSERT_TRUE(board);
  RuleState state = board->Initial();
  board->Apply(state, Move(*board, "a", "left"));
  board->Apply(state, Move(*board, "b", "a"));
  EXPECT_EQ(state.plate[0], PlateState::Pinned);
  EXPECT_EQ(state.screwIn[static_cast<size_t>(board->FindHole("a"))], 1);
}

// Two screws tied by a rope of length 2; the free holes lie 1.9, 2 and 3 from "tied2".
const char* kRope = R"({
  "id": "rope", "duration": 60, "board": {"width": 8, "height": 8},
  "holes": [{"name": "tied1", "x": 0.5, "y": 1.5}, {"name": "tied2", "x": -2.5, "y": -1.5},
            {"name": "near", "x": -0.6, "y": -1.5}, {"name": "edge", "x": -0.5, "y": -1.5},
            {"name": "far", "x": 0.5, "y": -1.5}],
  "plates": [{"name": "red", "colour": "#E04848", "direction": "up", "speed": 3,
              "grid": {"x": 0, "y": 2, "rows": ["#"]}, "holes": [{"hole": "tied1", "x": 0.5, "y": 1.5}]}],
  "screws": [{"name": "s1", "hole": "tied1"}, {"name": "s2", "hole": "tied2"}],
  "ropes": [{"screws": ["s1", "s2"], "length": 2}]
})";

TEST(RuleBoard, ATiedScrewGoesOnlyNearerThanItsRopeToItsPartner) {
  const auto board = Model(kRope);
  ASSERT_TRUE(board);
  const RuleState state = board->Initial();
  for (const auto& [to, allowed] : {std::pair{"near", true}, {"edge", false}, {"far", false}}) {
    SCOPED_TRACE(to);
    EXPECT_EQ(board->Allows(state, Move(*board, "tied1", to)), allowed);
  }
  std::vector<RuleMove> moves;
  board->Moves(state, moves);
  for (const RuleMove& move : moves) EXPECT_NE(board->holes()[move.to].name, "far");
  // Untied or tied, two screws of one rope are alike: their states share a key.
  RuleState swapped = state;
  std::swap(swapped.screwIn[static_cast<size_t>(board->FindHole("tied1"))],
            swapped.screwIn[static_cast<size_t>(board->FindHole("tied2"))]);
  std::uint8_t a[MAX_KEY_BYTES], b[MAX_KEY_BYTES];
  const int n = board->Key(state, a);
  ASSERT_EQ(board->Key(swapped, b), n);
  EXPECT_EQ(std::string(a, a + n), std::string(b, b + n));
}

// A tall plate whose only free hole lies in its way: moving its screw there lets it slide up
// against that very screw, still over its own hole, and no hole is left for anything.
const char* kDeadEnd = R"({
  "id": "dead-end", "duration": 60, "board": {"width": 6, "height": 8},
  "holes": [{"name": "a", "x": -0.5, "y": -1}, {"name": "ahead", "x": -0.5, "y": 2.5}],
  "plates": [{"name": "tall", "colour": "#3C78D8", "direction": "up", "speed": 3,
              "grid": {"x": -1, "y": 0.5, "rows": ["#", "#", "#", "#"]}, "holes": [{"hole": "a", "x": -0.5, "y": -1}]}],
  "screws": [{"name": "s", "hole": "a"}]
})";

TEST(RuleBoard, ABoardWithNoHoleLeftIsLost) {
  const auto board = Model(kDeadEnd);
  ASSERT_TRUE(board);
  RuleState state = board->Initial();
  board->Apply(state, Move(*board, "a", "ahead"));
  EXPECT_EQ(state.plate[0], PlateState::Waiting);
  EXPECT_EQ(state.outcome, RuleOutcome::FailedOutOfSpace);
  std::vector<RuleMove> moves;
  board->Moves(state, moves);
  EXPECT_TRUE(moves.empty());

  const RuleSearchResult found = SearchRules(*board, board->Initial());
  EXPECT_EQ(found.verdict, RuleVerdict::Unwinnable);
  EXPECT_EQ(found.losses, 1);
  EXPECT_TRUE(found.moves.empty());
}

// Two plates side by side on one layer, both going down; the right one ends at the board's
// bottom edge. Released, the left one touches nothing it moves into; the right one rests on
// the bottom and backs off its touch with a screw below... none here: it simply leaves.
const char* kTouching = R"({
  "id": "touching", "duration": 60, "board": {"width": 6, "height": 8},
  "holes": [{"name": "l", "x": -0.5, "y": 0.5}, {"name": "r", "x": 0.5, "y": -1.5},
            {"name": "free", "x": 2.5, "y": 3.5}, {"name": "free2", "x": -2.5, "y": 3.5}],
  "plates": [{"name": "left", "colour": "#E04848", "direction": "down", "speed": 3,
              "grid": {"x": -1, "y": 1, "rows": ["#"]}, "holes": [{"hole": "l", "x": -0.5, "y": 0.5}]},
             {"name": "under", "colour": "#3C78D8", "direction": "right", "speed": 3,
              "grid": {"x": -1, "y": 0, "rows": ["##", "##"]}, "holes": [{"hole": "r", "x": 0.5, "y": -1.5}]}],
  "screws": [{"name": "s1", "hole": "l"}, {"name": "s2", "hole": "r"}]
})";

TEST(RuleBoard, APlateThatStartsAgainstAnotherIsStoppedOnlyWhenItMovesIntoIt) {
  const auto board = Model(kTouching);
  ASSERT_TRUE(board);
  // "left" lies on "under" (its bottom edge on under's top edge) and moves down into it: it
  // backs off to 0.02 above and waits.
  RuleState state = board->Initial();
  board->Apply(state, Move(*board, "l", "free"));
  ASSERT_EQ(state.plate[0], PlateState::Waiting);
  EXPECT_NEAR(state.offset[0], -0.02, 1e-4);
  // "under" moves right, along left's bottom edge, which does not stop it; once it has gone,
  // "left" goes down and out too.
  board->Apply(state, Move(*board, "r", "free2"));
  EXPECT_EQ(state.plate[1], PlateState::Out);
  EXPECT_EQ(state.plate[0], PlateState::Out);
  EXPECT_EQ(state.outcome, RuleOutcome::Won);
}

// A plate going down that lies on another of its layer at the board's top, with a screw
// further down in its way. Released, it backs off its touch into the exit behind it and
// leaves the board without ever passing that screw.
const char* kBacksOut = R"({
  "id": "backs-out", "duration": 60, "board": {"width": 6, "height": 8},
  "holes": [{"name": "t", "x": -0.5, "y": 3.5}, {"name": "u", "x": 0.5, "y": 2.5},
            {"name": "way", "x": 0.5, "y": -2.5}, {"name": "free", "x": 2.5, "y": -3.5}],
  "plates": [{"name": "top", "colour": "#E04848", "direction": "down", "speed": 3,
              "grid": {"x": -1, "y": 4, "rows": ["##"]}, "holes": [{"hole": "t", "x": -0.5, "y": 3.5}]},
             {"name": "under", "colour": "#3C78D8", "direction": "left", "speed": 3,
              "grid": {"x": -1, "y": 3, "rows": ["##"]}, "holes": [{"hole": "u", "x": 0.5, "y": 2.5}]}],
  "screws": [{"name": "s1", "hole": "t"}, {"name": "s2", "hole": "u"}, {"name": "s3", "hole": "way"}]
})";

// A T going up on its bar, pinned in the bar's middle, and a screw ahead of its right wing
// (clear of its long stem): the wing meets it behind the plate's position, which does not
// stop the plate.
const char* kTee = R"({
  "id": "tee", "duration": 60, "board": {"width": 6, "height": 8},
  "holes": [{"name": "bar", "x": 0, "y": -2.5}, {"name": "wing", "x": 1.0, "y": -1.0},
            {"name": "free", "x": -2.5, "y": -3.5}],
  "plates": [{"name": "tee", "colour": "#E04848", "direction": "up", "speed": 3,
              "grid": {"x": -1.5, "y": 0, "rows": [".#.", ".#.", "###"]}, "holes": [{"hole": "bar", "x": 0, "y": -2.5}]}],
  "screws": [{"name": "s1", "hole": "bar"}, {"name": "s2", "hole": "wing"}]
})";

TEST(RuleBoard, TheLeastMovesLeftCountScrewsPinningAndScrewsSurelyInAPlatesWay) {
  struct Case {
    const char* what;
    const char* json;
    std::vector<std::pair<const char*, const char*>> moves;
    int atLeast;  // and a win takes exactly that many here
  };
  const Case cases[] = {
      {"one move per pinning screw", kPlateAndAhead, {}, 2},
      {"a screw in a plate's way must move too", kPlateAndAhead, {{"a", "ahead"}}, 2},
      {"not one a plate backs away from into an exit", kBacksOut, {}, 2},
      {"nor one a plate meets behind its position", kTee, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto board = Model(c.json);
    ASSERT_TRUE(board);
    RuleState state = board->Initial();
    for (const auto& [from, to] : c.moves) board->Apply(state, Move(*board, from, to));
    EXPECT_EQ(board->MovesAtLeast(state), c.atLeast);
    RuleSearchOptions everything;
    everything.shortestShare = 1;
    const RuleSearchResult found = SearchRules(*board, state, everything);
    ASSERT_EQ(found.verdict, RuleVerdict::Won);
    EXPECT_EQ(static_cast<int>(found.moves.size()), c.atLeast);
  }
}

// Every state reachable on a few small catalogue boards (ropes, loose screws, plates that
// back off), each with its true distance to a win: the least moves left never overstate it,
// so a shortest search that trusts them is right to call its win shortest.
TEST(RuleBoard, TheLeastMovesLeftNeverOverstateTheTrueDistanceToAWin) {
  const std::filesystem::path levels = std::filesystem::path(TAVRON_SOURCE_DIR) / "content" / "levels";
  for (const char* id : {"level_041", "level_074", "level_196"}) {
    SCOPED_TRACE(id);
    const auto file = Levels::LoadLevelFile(levels / (std::string(id) + ".json"));
    ASSERT_TRUE(file.ok());
    const RuleBoardBuild built = RuleBoard::Build(*file.level);
    ASSERT_TRUE(built.ok()) << built.error;
    const RuleBoard& board = *built.board;
    // Breadth first over every state, keeping who leads where, then back from the wins.
    std::vector<RuleState> states{board.Initial()};
    std::vector<std::vector<int>> ledFrom(1);
    std::map<std::string, int> known;
    const auto key = [&board](const RuleState& state) {
      std::uint8_t bytes[MAX_KEY_BYTES];
      return std::string(bytes, bytes + board.Key(state, bytes));
    };
    known[key(states[0])] = 0;
    std::vector<RuleMove> moves;
    for (size_t at = 0; at < states.size(); ++at) {
      ASSERT_LT(states.size(), 20000u) << "the board has grown too big for this test";
      const RuleState from = states[at];
      board.Moves(from, moves);
      for (const RuleMove& move : moves) {
        RuleState next = from;
        board.Apply(next, move);
        const auto [it, added] = known.emplace(key(next), static_cast<int>(states.size()));
        if (added) {
          states.push_back(next);
          ledFrom.emplace_back();
        }
        ledFrom[static_cast<size_t>(it->second)].push_back(static_cast<int>(at));
      }
    }
    std::vector<int> distance(states.size(), -1), queue;
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].outcome == RuleOutcome::Won) distance[i] = 0, queue.push_back(static_cast<int>(i));
    for (size_t q = 0; q < queue.size(); ++q)
      for (int before : ledFrom[static_cast<size_t>(queue[q])])
        if (distance[static_cast<size_t>(before)] < 0) {
          distance[static_cast<size_t>(before)] = distance[static_cast<size_t>(queue[q])] + 1;
          queue.push_back(before);
        }
    int overstated = 0;
    for (size_t i = 0; i < states.size(); ++i)
      if (distance[i] >= 0 && board.MovesAtLeast(states[i]) > distance[i]) ++overstated;
    EXPECT_EQ(overstated, 0) << "of " << states.size() << " states";
    EXPECT_GT(queue.size(), 1u);
  }
}

// A square going down past a screw whose body (radius 0.2) reaches `x` from the square's
// right edge at x 1: exactly to the edge, the square slides along it and leaves; a hundredth
// into it, the square waits above it.
std::string SquareBesideAScrew(double x) {
  return R"({"id": "beside", "duration": 60, "board": {"width": 6, "height": 8},
    "holes": [{"name": "a", "x": 0.5, "y": 0.5}, {"name": "screw", "x": )" + std::to_string(x) + R"(, "y": -2.5},
              {"name": "free", "x": -2.5, "y": 3.5}],
    "plates": [{"name": "red", "colour": "#E04848", "direction": "down", "speed": 3,
                "grid": {"x": 0, "y": 1, "rows": ["#"]}, "holes": [{"hole": "a", "x": 0.5, "y": 0.5}]}],
    "screws": [{"name": "s1", "hole": "a"}, {"name": "s2", "hole": "screw"}]})";
}

TEST(RuleBoard, APlateSlidingAlongAScrewsBodyPassesItAndOneThatRunsIntoItWaits) {
  for (const auto& [x, passes] : {std::pair{1.2, true}, {1.19, false}}) {
    SCOPED_TRACE(x);
    const auto board = Model(SquareBesideAScrew(x));
    ASSERT_TRUE(board);
    RuleState state = board->Initial();
    board->Apply(state, Move(*board, "a", "free"));
    EXPECT_EQ(state.plate[0], passes ? PlateState::Out : PlateState::Waiting);
  }
}

TEST(RuleSearch, FindsAProvenShortestWinAndReplaysIt) {
  const auto board = Model(kPlateAndAhead);
  ASSERT_TRUE(board);
  const RuleSearchResult found = SearchRules(*board, board->Initial());
  ASSERT_EQ(found.verdict, RuleVerdict::Won);
  EXPECT_TRUE(found.provenShortest);
  EXPECT_EQ(found.moves.size(), 2u);  // one move per screw, neither into "ahead"
  RuleState end;
  ASSERT_TRUE(Replay(*board, found.moves, end));
  EXPECT_EQ(end.outcome, RuleOutcome::Won);

  // From a position part way: the screw already in the way must come out first.
  RuleState from = board->Initial();
  board->Apply(from, Move(*board, "a", "ahead"));
  const RuleSearchResult onwards = SearchRules(*board, from);
  ASSERT_EQ(onwards.verdict, RuleVerdict::Won);
  EXPECT_EQ(onwards.moves.size(), 2u);

  RuleSearchOptions quick;
  quick.shortestShare = 0;
  const RuleSearchResult leaning = SearchRules(*board, board->Initial(), quick);
  ASSERT_EQ(leaning.verdict, RuleVerdict::Won);
  EXPECT_FALSE(leaning.provenShortest);
}

TEST(RuleSearch, SaysWhenTheBudgetRanOut) {
  const auto board = Model(kPlateAndAhead);
  ASSERT_TRUE(board);
  RuleSearchOptions options;
  options.stateBudget = 1;
  const RuleSearchResult found = SearchRules(*board, board->Initial(), options);
  EXPECT_EQ(found.verdict, RuleVerdict::BudgetRanOut);
  EXPECT_TRUE(found.moves.empty());
}

TEST(RuleBoard, ABoardTooBigForTheModelIsRefusedByName) {
  Levels::LevelFile level;
  level.id = "huge";
  for (int i = 0; i < MAX_HOLES + 1; ++i) level.holes.push_back({fmt::format("h{}", i), {0, 0}});
  const RuleBoardBuild built = RuleBoard::Build(level);
  EXPECT_FALSE(built.ok());
  EXPECT_EQ(built.error, "huge: 129 holes; the rule model takes at most 128");
}

}  // namespace

namespace {

// The model's undo, as the game's: the screw returns to its old hole, what the move released
// stays released, no ice breaks, and a hole a plate lies across takes nothing back.
TEST(RuleBoardUndo, TheScrewReturnsAndWhatLeftStaysGone) {
  const auto board = Model(kPlateAndAhead);
  ASSERT_TRUE(board);
  RuleState state = board->Initial();
  const RuleMove first = Move(*board, "a", "left");
  const RuleMove second = Move(*board, "b", "right");
  board->Apply(state, first);
  board->Apply(state, second);
  ASSERT_EQ(state.plate[0], PlateState::Out);
  ASSERT_EQ(state.outcome, RuleOutcome::Won);
  EXPECT_FALSE(board->CanUndo(state, second)) << "a decided level takes nothing back";

}

TEST(RuleBoardUndo, AScrewReturnsToTheHoleOfAPlateThatLeftWhichStaysGone) {
  // As above, with a blue plate pinned low on the board, so the level goes on.
  const auto board = Model(R"({
    "id": "ahead-two", "duration": 60, "board": {"width": 6, "height": 8},
    "holes": [{"name": "a", "x": -1.5, "y": 1.5}, {"name": "b", "x": 0.5, "y": 1.5},
              {"name": "ahead", "x": 0.5, "y": 3.5}, {"name": "left", "x": -2.5, "y": -3.5},
              {"name": "right", "x": 2.5, "y": -3.5}, {"name": "p", "x": 2.5, "y": -1.5}],
    "plates": [{"name": "red", "colour": "#E04848", "direction": "up", "speed": 3,
                "grid": {"x": -2, "y": 2, "rows": ["###"]},
                "holes": [{"hole": "a", "x": -1.5, "y": 1.5}, {"hole": "b", "x": 0.5, "y": 1.5}]},
               {"name": "blue", "colour": "#4848E0", "direction": "down",
                "grid": {"x": 2, "y": -1, "rows": ["#"]}, "holes": [{"hole": "p", "x": 2.5, "y": -1.5}]}],
    "screws": [{"name": "s1", "hole": "a"}, {"name": "s2", "hole": "b"}, {"name": "s9", "hole": "p"}]
  })");
  ASSERT_TRUE(board);
  const RuleMove second = Move(*board, "b", "right");
  RuleState state = board->Initial();
  board->Apply(state, Move(*board, "a", "ahead"));  // in the plate's way
  board->Apply(state, Move(*board, "ahead", "left"));
  board->Apply(state, second);  // released: it leaves at the top
  ASSERT_EQ(state.plate[0], PlateState::Out);
  const std::uint32_t placements = state.placements;
  ASSERT_TRUE(board->CanUndo(state, second));
  board->Undo(state, second);
  EXPECT_EQ(state.screwIn[static_cast<size_t>(board->FindHole("b"))], 1);
  EXPECT_EQ(state.plate[0], PlateState::Out);
  EXPECT_EQ(state.placements, placements);
  EXPECT_FALSE(board->CanUndo(state, second)) << "the screw is no longer in the hole the move filled";
  EXPECT_FALSE(board->CanUndo(state, Move(*board, "right", "ahead"))) << "that hole is empty";
}

TEST(RuleBoardUndo, AHoleUnderAWaitingPlateTakesNothingBack) {
  // As above, with a screw left in "ahead": the plate waits below it, across the hole "c".
  const auto board = Model(R"({
    "id": "ahead-undo", "duration": 60, "board": {"width": 6, "height": 8},
    "holes": [{"name": "a", "x": -1.5, "y": 1.5}, {"name": "b", "x": 0.5, "y": 1.5},
              {"name": "ahead", "x": 0.5, "y": 3.5}, {"name": "c", "x": -1.5, "y": 2.8},
              {"name": "left", "x": -2.5, "y": -3.5}, {"name": "right", "x": 2.5, "y": -3.5}],
    "plates": [{"name": "red", "colour": "#E04848", "direction": "up", "speed": 3,
                "grid": {"x": -2, "y": 2, "rows": ["###"]},
                "holes": [{"hole": "a", "x": -1.5, "y": 1.5}, {"hole": "b", "x": 0.5, "y": 1.5}]}],
    "screws": [{"name": "s1", "hole": "a"}, {"name": "s2", "hole": "b"}, {"name": "s3", "hole": "ahead"}]
  })");
  ASSERT_TRUE(board);
  RuleState state = board->Initial();
  const RuleMove intoPath = Move(*board, "a", "c");
  const RuleMove outOfPath = Move(*board, "c", "left");
  board->Apply(state, intoPath);
  board->Apply(state, outOfPath);
  board->Apply(state, Move(*board, "b", "right"));
  ASSERT_EQ(state.plate[0], PlateState::Waiting);
  ASSERT_FALSE(state.Available(board->FindHole("c")));
  board->Undo(state, Move(*board, "b", "right"));
  EXPECT_FALSE(board->CanUndo(state, outOfPath));
  const RuleMove release = Move(*board, "b", "right");
  std::vector<RuleStep> steps = {{intoPath, false}, {outOfPath, false}, {release, false}, {release, true}};
  ASSERT_TRUE(Replay(*board, steps, state));
  steps.push_back({outOfPath, true});
  EXPECT_FALSE(Replay(*board, steps, state)) << "a replay refuses the same undo";
}

}  // namespace
