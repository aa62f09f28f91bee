// The undo button in the whole game: a tap on it takes back the last screw move, three times
// free in a level and then for coins from the counter; refused, free of charge, once the
// clock has run out or the level has ended.
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencySystem.h"
#include "game/puzzle/board/BoardIndex.h"
#include "game/puzzle/help/HintAssist.h"
#include "game/puzzle/help/MoveHand.h"
#include "game/ui/screens/tutorial/HandTutorials.h"
#include "game/puzzle/help/UndoAssist.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/undo/MoveHistory.h"
#include "game/scoring/VelkConstants.h"
#include "tests/game/e2e/GameSession.h"

namespace e2e_test {
namespace {

using VelkGames::Constants::VelkConstants;
using VelkGames::Systems::Currency::CurrencySystem;
using VelkGames::Tavron::Help::HintAssist;
using VelkGames::Tavron::Help::HintKind;
using VelkGames::Tavron::Help::MoveHand;
using VelkGames::Tavron::Help::UndoAssist;

// A plate pinned by "pin", and a loose screw to shuffle between three free holes.
constexpr const char* kShuffleBoard = R"({
  "id": "%ID%",
  "duration": %DURATION%,
  "board": { "width": 6, "height": 8 },
  "holes": [ { "name": "pin", "x": 0.5, "y": 2.5 },
             { "name": "f1", "x": -2, "y": -2.5 }, { "name": "f2", "x": 0, "y": -2.5 }, { "name": "f3", "x": 2, "y": -2.5 } ],
  "plates": [ { "name": "red", "colour": "#E04848", "direction": "up",
                "grid": { "x": 0, "y": 3, "rows": ["#"] }, "holes": [ { "hole": "pin", "x": 0.5, "y": 2.5 } ] } ],
  "screws": [ { "name": "s1", "hole": "pin" }, { "name": "loose", "hole": "f1" } ]
})";

// Each test shuffles the loose screw to build a history of moves without freeing the plate, so the
// level stays unfinished for as long as the test needs. The buttons are pressed by screen touches,
// while direct calls to _Undo and _Hint are used to read the message of a refusal.
class UndoInGameTest : public GameSession {
 protected:
  // Has to run before the other helpers, which use the pointers set here. The two assistants are
  // looked up after the level is shown, and a failed ASSERT leaves only this method.
  void StartWithClock(int seconds) {
    board = kShuffleBoard;
    const std::string duration = std::to_string(seconds);
    // The 10 is the length of "%DURATION%", so the whole mark goes: with 300 seconds the text
    // reads "duration": 300.
    board.replace(board.find("%DURATION%"), 10, duration);
    std::vector<BoardFile> files;
    // All twelve entries point into the same member string, so it must not change while they are
    // in use.
    for (int i = 0; i < 12; ++i) files.push_back({Name(i), board.c_str()});
    WriteCatalogue(files);
    Start();
    RunUntilLevelShown();
    undo = eng::FindObjectOfType<UndoAssist>();
    ASSERT_NE(undo, nullptr);
    hint = eng::FindObjectOfType<HintAssist>();
    ASSERT_NE(hint, nullptr);
  }
  // Gives an empty name when the screw has no slot, so a comparison with a hole's name fails
  // plainly instead of reading through null.
  std::string HoleOf(const std::string& screw) {
    auto* index = Board()->GetComponent<VelkGames::Tavron::Board::BoardIndex>();
    auto* slot = index->FindScrew(screw)->Slot();
    return slot ? slot->gameObject()->name() : "";
  }
  // Lifts the screw from wherever it stands, then drives it into the named hole, so callers give
  // just the target, which has to be free. Each wait of 24 frames, 0.4 s at sixty a second, lets
  // one step finish before the next tap.
  void MoveLoose(const std::string& to) {
    TapHole(HoleOf("loose"));
    engine.RunFrames(24);
    TapHole(to);
    engine.RunFrames(24);
  }
  // The player's finger on the undo button.
  void TapUndo() { TapButton(*undo->gameObject()); }
  void TapHint() { TapButton(*hint->gameObject()); }
  void TapButton(eng::GameObject& button) {
    Touch(ScreenPointOf(button));
    engine.RunFrames(24);
  }
  static eng::Vector2 ScreenPointOf(eng::GameObject& element) {
    // Corners 0 and 2 lie on a diagonal, so half their sum is the centre: (-1, -2) and (3, 2) give
    // (1, 0).
    const auto corners = eng::RectTransform::Of(element).GetWorldCorners();
    eng::Vector2 screen{0};
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(eng::Canvas::Of(element)->WorldToScreen((corners[0] + corners[2]) * 0.5f, screen));
    return screen;
  }
  // Null when there is no currency system, which is why the first test checks it before setting a
  // balance.
  VelkGames::Systems::Currency::CurrencyData* Gold() {
    auto* currencies = Velk::FindRegistered<CurrencySystem>();
    return currencies ? currencies->GetCurrency(VelkConstants::GOLD_CURRENCY) : nullptr;
  }

  // Kept as a member so the text outlives the call that hands out pointers to it.
  std::string board;
  UndoAssist* undo = nullptr;
  HintAssist* hint = nullptr;
};

TEST_F(UndoInGameTest, ThreeUndosAreFreeThenEachCostsCoinsAndNoneIsTakenWhenShort) {
  StartWithClock(300);
  ASSERT_NE(Gold(), nullptr);
  Gold()->SetCurrency(25, true);
  // The screw goes f1, f2, f3, f1, f2, f3: five moves, and the undos below retrace them from the
  // end.
  for (const char* hole : {"f2", "f3", "f1", "f2", "f3"}) MoveLoose(hole);
  ASSERT_EQ(HoleOf("loose"), "f3");
  EXPECT_EQ(undo->priceLabel->text(), "3 free");

  // Three free undos leave 25, the fourth costs 20 and leaves 5. The fifth finds the f1 to f2 move
  // still in the history, so it is the price that stops it, not a lack of moves.
  const std::vector<std::pair<std::string, double>> expected = {
      {"f2", 25}, {"f1", 25}, {"f3", 25}, {"f2", 5}, {"f2", 5}};  // the fifth is short of 20
  for (const auto& [hole, gold] : expected) {
    TapUndo();
    EXPECT_EQ(HoleOf("loose"), hole);
    EXPECT_EQ(Gold()->Currency(), gold);
  }
  EXPECT_EQ(undo->priceLabel->text(), "20 coins");
  EXPECT_EQ(undo->_Undo().message, "Not enough coins");
  EXPECT_TRUE(states->IsGamePlaying());
}

TEST_F(UndoInGameTest, AfterTheClockRanOutUndoIsRefusedAndCostsNothing) {
  StartWithClock(3);
  // The two moves wait 96 frames, about 1.6 s, and so fit inside the three-second clock. They
  // leave something to undo, so the refusal can only come from the clock.
  MoveLoose("f2");
  MoveLoose("f3");
  ASSERT_TRUE(engine.RunUntil([&] { return states->IsGameFailed(); }, 400)) << "the clock never ran out";
  TapUndo();
  EXPECT_EQ(HoleOf("loose"), "f3");
  EXPECT_EQ(undo->_Undo().message, "Undo works while a level is being played");
  EXPECT_EQ(HoleOf("loose"), "f3");
  // Both the tap and the direct call were refused, and neither used up a free undo.
  EXPECT_EQ(undo->Charge().FreeLeft(), 3);
}

TEST_F(UndoInGameTest, ALiftedScrewGoesBackDownBeforeTheUndoAndANewLevelGivesTheFreeUndosAgain) {
  StartWithClock(300);
  MoveLoose("f2");
  MoveLoose("f3");
  TapHole("f3");  // lifted, not moved
  engine.RunFrames(24);
  TapUndo();
  // The lift was not recorded as a move, so one undo takes back f2 to f3 and not the lift.
  EXPECT_EQ(HoleOf("loose"), "f2");
  TapUndo();
  EXPECT_EQ(HoleOf("loose"), "f1");
  // Two of the three free undos are spent. The refusal on the empty history below must leave this
  // number alone.
  EXPECT_EQ(undo->Charge().FreeLeft(), 1);
  EXPECT_EQ(undo->_Undo().message, "No move to undo");
  EXPECT_EQ(undo->Charge().FreeLeft(), 1);

  levels->ConfigureAndLoadLevel();
  RunUntilLevelShown();
  EXPECT_EQ(undo->Charge().FreeLeft(), 3);
  EXPECT_EQ(undo->priceLabel->text(), "3 free");
}

TEST_F(UndoInGameTest, TheHintPointsTheHandAtTheScrewThenTheHoleAndFollowingItWins) {
  StartWithClock(300);
  // Enough for one paid hint at 30 coins, so the two hints of this test read 40 and then 10.
  Gold()->SetCurrency(40, true);
  MoveLoose("f2");
  TapHint();
  ASSERT_EQ(hint->LastAnswer().kind, HintKind::Move) << hint->LastAnswer().seconds;
  ASSERT_NE(hint->LiftHole(), nullptr);
  EXPECT_EQ(hint->LiftHole()->gameObject()->name(), "pin");  // the only screw that frees the plate
  ASSERT_NE(hint->DriveHole(), nullptr);
  // Copied as a string now, because the hint is cleared once the move is made and the name is
  // needed until then.
  const std::string drive = hint->DriveHole()->gameObject()->name();
  // With the loose screw in f2, both f1 and f3 are free and either one frees the plate, so the
  // test accepts both.
  EXPECT_TRUE(drive == "f1" || drive == "f3") << drive;
  EXPECT_EQ(Gold()->Currency(), 40);  // the first hint of a level is free
  // The hand's fingertip stands over the screw on screen, and lets the tap through to the board.
  auto* hand = eng::FindObjectOfType<MoveHand>();
  ASSERT_NE(hand, nullptr);
  // The hole is seen by the main camera and the hand is drawn on a canvas, so both are turned into
  // screen points before being compared, with less than two pixels allowed on each axis. It
  // returns false while no hand is up or it points at another hole.
  auto handOver = [&](const std::string& holeName) {
    auto* tutorial = hand->Hand();
    if (!tutorial || !hand->PointedHole() || hand->PointedHole()->gameObject()->name() != holeName) return false;
    eng::Camera* camera = Velk::GetSystem<VelkGames::Systems::Cameras::CameraSystem>()->MainCamera();
    const eng::Vector2 hole(camera->WorldToScreenPoint(hand->PointedHole()->transform()->position()));
    eng::Vector2 finger{0};
    EXPECT_TRUE(eng::Canvas::Of(*tutorial->gameObject())->WorldToScreen(tutorial->PointedAt(), finger));
    EXPECT_FALSE(eng::UIRaycaster::IsPointerOverUI(hole));
    return std::abs(finger.x - hole.x) < 2 && std::abs(finger.y - hole.y) < 2;
  };
  EXPECT_TRUE(handOver("pin"));

  TapHint();  // the second costs coins
  EXPECT_EQ(Gold()->Currency(), 10);
  TapHole("pin");
  engine.RunFrames(24);
  EXPECT_TRUE(handOver(drive)) << "the screw lifted, the hand points at the hole";
  TapHole(drive);
  // Checked without running more frames, so the hint has to go with the tap itself and not at some
  // later update.
  EXPECT_EQ(hint->LiftHole(), nullptr);  // a move takes the hint away
  EXPECT_EQ(hand->PointedHole(), nullptr);
  ASSERT_TRUE(engine.RunUntil([&] { return states->IsGameWon(); }, 600));
  // Winning also closes hints, and the message is the one for a level that is not being played.
  EXPECT_EQ(hint->_Hint().message, "Hints work while a level is being played");
}

}  // namespace
}  // namespace e2e_test
