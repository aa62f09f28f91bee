// The guided tap hand of the teaching levels: it walks the player through the level's stored
// solution, screw then hole, moves on with the player's taps, and goes for the attempt once
// the player leaves the line or the level ends. A hint is shown with the same hand.
#include <gmock/gmock.h>

#include "engine/ui/Canvas.h"
#include "game/puzzle/help/GuidedTaps.h"
#include "game/puzzle/help/HintAssist.h"
#include "game/puzzle/help/MoveHand.h"
#include "game/puzzle/help/UndoAssist.h"
#include "game/ui/screens/tutorial/TutorialSystem.h"
#include "tests/game/e2e/GameSession.h"

namespace e2e_test {
namespace {

using ::testing::HasSubstr;
using VelkGames::Systems::Tutorial::SwipeHandTutorial;
using VelkGames::Systems::Tutorial::TapHandTutorial;
using VelkGames::Systems::Tutorial::TutorialSystem;
using VelkGames::Tavron::Help::GuidedTaps;
using VelkGames::Tavron::Help::HintAssist;
using VelkGames::Tavron::Help::MoveHand;
using VelkGames::Tavron::Help::UndoAssist;
using Phase = GuidedTaps::Phase;

// A plate pinned by two screws, "a" and "b", and two free holes below it.
constexpr const char* kTwoScrewBoard = R"({
  "id": "%ID%",
  "duration": 300,
  %GUIDE%
  "board": { "width": 6, "height": 8 },
  "holes": [ { "name": "a", "x": -1, "y": 2.5 }, { "name": "b", "x": 1, "y": 2.5 },
             { "name": "f1", "x": -1, "y": -2.5 }, { "name": "f2", "x": 1, "y": -2.5 } ],
  "plates": [ { "name": "red", "colour": "#E04848", "direction": "up", "speed": 8,
                "grid": { "x": -1.5, "y": 3, "rows": ["###"] },
                "holes": [ { "hole": "a", "x": -1, "y": 2.5 }, { "hole": "b", "x": 1, "y": 2.5 } ] } ],
  "screws": [ { "name": "sa", "hole": "a" }, { "name": "sb", "hole": "b" } ]
})";
constexpr const char* kSolution = "a,f1,\nb,f2\n";

class GuidedTapsTest : public GameSession {
 public:  // the cases below play through these
  // Index 0 is the sandbox; a first run plays index 1, then 2.
  void StartGuided(bool guided = true, const char* solution = kSolution) {
    board = kTwoScrewBoard;
    board.replace(board.find("%GUIDE%"), 7, guided ? "\"guidedTaps\": true," : "");
    WriteCatalogue({{Name(0), board.c_str()}, {Name(1), board.c_str()}, {Name(2), board.c_str()}});
    std::filesystem::create_directories(content.path() / "solutions");
    for (int level : {1, 2})
      if (solution) Write(content.path() / "solutions" / ("level-0" + std::to_string(level) + ".txt"), solution);
    Start();
    RunUntilLevelShown();
    hand = eng::FindObjectOfType<MoveHand>();
    guide = eng::FindObjectOfType<GuidedTaps>();
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(guide, nullptr);
  }
  void Tap(const std::string& hole) {
    TapHole(hole);
    engine.RunFrames(30);
  }
  void RunFrames(int frames) { engine.RunFrames(frames); }
  void WinFirstLevelAndLoadTheNext() {
    for (const char* hole : {"a", "f1", "b", "f2"}) Tap(hole);
    ASSERT_TRUE(engine.RunUntil([&] { return states->IsGameWon(); }, 600));
    levels->ConfigureAndLoadLevel();
    ASSERT_TRUE(engine.RunUntil([&] { return BoardId() == "level-02" && LevelShown(); }, 300));
    engine.RunFrames(10);
  }

  // The hole the hand points at, checked against where the hand stands on screen.
  std::string Pointed() {
    auto* hole = hand->PointedHole();
    TapHandTutorial* picture = hand->Hand();
    if (!hole || !picture) return "";
    EXPECT_TRUE(picture->IsVisible() || picture->IsAppearing());
    eng::Camera* camera = Velk::GetSystem<VelkGames::Systems::Cameras::CameraSystem>()->MainCamera();
    const eng::Vector2 holeOnScreen(camera->WorldToScreenPoint(hole->transform()->position()));
    eng::Vector2 handOnScreen{0};
    EXPECT_TRUE(eng::Canvas::Of(*picture->gameObject())->WorldToScreen(picture->PointedAt(), handOnScreen));
    EXPECT_NEAR(handOnScreen.x, holeOnScreen.x, 2);
    EXPECT_NEAR(handOnScreen.y, holeOnScreen.y, 2);
    return hole->gameObject()->name();
  }
  static bool SwipeOnShow() {
    for (auto* tutorial : Velk::GetSystem<TutorialSystem>()->HandTutorials())
      if (dynamic_cast<SwipeHandTutorial*>(tutorial) && tutorial->IsVisible()) return true;
    return false;
  }

  std::string board;
  MoveHand* hand = nullptr;
  GuidedTaps* guide = nullptr;
};

TEST_F(GuidedTapsTest, OnTheFirstLevelTheHandFollowsTheSwipeAndWalksThroughTheStoredSolution) {
  StartGuided();
  ASSERT_TRUE(engine.RunUntil([] { return SwipeOnShow(); }, 60));
  engine.RunFrames(30);
  EXPECT_EQ(Pointed(), "") << "one hand at a time: the guide waits for the swipe hand's touch";

  Tap("a");  // dismisses the swipe hand, lifts the screw and starts the level
  EXPECT_EQ(Pointed(), "f1");
  Tap("f1");
  EXPECT_EQ(Pointed(), "b");
  EXPECT_EQ(guide->MoveShown(), 1);
  Tap("b");
  EXPECT_EQ(Pointed(), "f2");
  Tap("b");  // put down again: the hand goes back to the screw
  EXPECT_EQ(Pointed(), "b");
  Tap("b");
  Tap("f2");
  EXPECT_EQ(Pointed(), "") << "the last move made, the hand goes";
  EXPECT_EQ(guide->CurrentPhase(), Phase::Done);
  ASSERT_TRUE(engine.RunUntil([&] { return states->IsGameWon(); }, 600));
  EXPECT_EQ(Pointed(), "");
}

// Each case plays in a game of its own.
struct StrayCase {
  const char* name;
  std::function<void(GuidedTapsTest&)> stray;
  friend void PrintTo(const StrayCase& c, std::ostream* out) { *out << c.name; }
};
class GuidedTapsStrayTest : public GuidedTapsTest, public ::testing::WithParamInterface<StrayCase> {};

TEST_P(GuidedTapsStrayTest, AMoveOffTheLineEndsTheGuideForTheAttemptButALiftDoesNot) {
  StartGuided();
  WinFirstLevelAndLoadTheNext();
  // Past the first level the hand shows while the level is still ready, before any touch.
  EXPECT_FALSE(states->IsGamePlaying());
  EXPECT_EQ(Pointed(), "a");
  Tap("b");  // the other screw lifted: no move yet, the hand stays on the screw to lift
  EXPECT_EQ(Pointed(), "a");
  Tap("b");
  GetParam().stray(*this);
  EXPECT_EQ(Pointed(), "");
  EXPECT_EQ(guide->CurrentPhase(), Phase::Done);
  for (const char* hole : {"a", "f1"}) {
    Tap(hole);
    EXPECT_EQ(Pointed(), "") << "back on the line, the guide does not come back";
  }
}

INSTANTIATE_TEST_SUITE_P(
    GuidedTaps, GuidedTapsStrayTest,
    ::testing::Values(StrayCase{"IntoAnotherHole",
                                [](GuidedTapsTest& t) {
                                  t.Tap("a");
                                  t.Tap("f2");
                                }},
                      StrayCase{"GuidedMoveTakenBack",
                                [](GuidedTapsTest& t) {
                                  t.Tap("a");
                                  t.Tap("f1");
                                  ASSERT_EQ(t.Pointed(), "b");
                                  EXPECT_TRUE(eng::FindObjectOfType<UndoAssist>()->_Undo().done);
                                  t.RunFrames(30);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuidedTapsTest, AHintIsShownWithTheSameHandOverTheGuideAndTheGuideComesBackAfterIt) {
  StartGuided();
  WinFirstLevelAndLoadTheNext();
  ASSERT_EQ(Pointed(), "a");
  Tap("b");  // the first touch starts the level; the screw goes down again with the next
  Tap("b");
  auto* hint = eng::FindObjectOfType<HintAssist>();
  ASSERT_TRUE(hint->_Hint().done);
  ASSERT_NE(hint->LiftHole(), nullptr);
  EXPECT_TRUE(hand->Shows(MoveHand::Source::Hint));
  EXPECT_EQ(Pointed(), hint->LiftHole()->gameObject()->name());
  EXPECT_EQ(hand->DriveHole(), hint->DriveHole());
  engine.RunFrames(static_cast<int>(HintAssist::MOVE_SHOWN_SECONDS * 60) + 30);
  EXPECT_EQ(hint->LiftHole(), nullptr);
  EXPECT_EQ(Pointed(), "a") << "the hint's time over, the guided move again";
}

struct UnguidedCase {
  const char* name;
  bool guided;
  const char* solution;
  bool hintsOff;
  const char* logged;
  friend void PrintTo(const UnguidedCase& c, std::ostream* out) { *out << c.name; }
};
class GuidedTapsAbsentTest : public GuidedTapsTest, public ::testing::WithParamInterface<UnguidedCase> {};

TEST_P(GuidedTapsAbsentTest, NoHandShows) {
  const UnguidedCase& c = GetParam();
  StartGuided(c.guided, c.solution);
  if (c.hintsOff) Velk::GetSystem<TutorialSystem>()->ToggleHints();
  WinFirstLevelAndLoadTheNext();
  for (int frame = 0; frame < 30; ++frame) {
    engine.Frame();
    ASSERT_EQ(Pointed(), "") << "frame " << frame;
  }
  if (c.logged) {
    EXPECT_THAT(log.Dump(), HasSubstr(c.logged));
  }
}

INSTANTIATE_TEST_SUITE_P(
    GuidedTaps, GuidedTapsAbsentTest,
    ::testing::Values(UnguidedCase{"LevelDoesNotAsk", false, kSolution, false, nullptr},
                      UnguidedCase{"NoStoredSolution", true, nullptr, false, "no stored solution there"},
                      UnguidedCase{"HalfAMove", true, "a,f1,b", false,
                                   "a solution of whole moves (two taps each) is needed"},
                      UnguidedCase{"NoHoleOfTheBoard", true, "a,f1,b,nowhere", false,
                                   "the guided taps name \"nowhere\", which is no hole of the board"},
                      UnguidedCase{"HintsSwitchedOff", true, kSolution, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e_test
