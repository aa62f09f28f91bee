// The game played end to end, from an empty persistent folder, through screen taps and
// frames only: start-up, the first tap, a win and the next level, a stuck board, a retry,
// the wrap past the catalogue's end, a broken catalogue entry.
#include <gmock/gmock.h>

#include "game/flow/GameEndData.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/flow/states/GameStateEvents.h"
#include "game/input/InputEvents.h"
#include "game/puzzle/input/InputHandler.h"
#include "game/puzzle/screws/ScrewEvents.h"
#include "game/scoring/PlateProgressBar.h"
#include "game/ui/screens/widgets/GameOpenLoading.h"
#include "tests/game/e2e/GameSession.h"

namespace e2e_test {
namespace {

using ::testing::ElementsAre;
using namespace VelkGames::Systems::GameStates::Events;
using namespace VelkGames::Systems::Input::Events;
using VelkGames::MatchGame::Commons::GameEndType;
using VelkGames::Systems::Levels::Events::LevelLoadedEvent;
using VelkGames::Tavron::Screws::ScrewUpEvent;

class GameRoadTest : public GameSession {
 protected:
  // Taps the plate's screw, then the free hole, and waits for the plate to leave.
  void PlayTwoTapLevel() {
    TapHole("pin");
    TapHole("free");
    ASSERT_TRUE(engine.RunUntil([&] { return states->IsGameWon(); }, 300)) << "the level was not won";
  }

  EventRecorder<GameInitialEvent> initial{"initial"};
  EventRecorder<GameReadyEvent> ready{"ready"};
  EventRecorder<GamePlayingEvent> playing{"playing"};
  EventRecorder<GameWonEvent> won{"won"};
  EventRecorder<GameFailedEvent> failed{"failed"};
  EventRecorder<LevelLoadedEvent> loaded{"level loaded"};
};

TEST_F(GameRoadTest, TheAdManagersStartUpLetsTheLoadingBarClimbTo80) {
  WriteTwoTapCatalogue(3);
  Start();
  // Without the publishing start-up the bar would hold at its own limit of 20.
  using VelkGames::UI::GameOpenLoadings::GameOpenLoading;
  ASSERT_TRUE(engine.RunUntil([] { return eng::FindObjectOfType<GameOpenLoading>() != nullptr; }, 60));
  auto* loading = eng::FindObjectOfType<GameOpenLoading>();
  EXPECT_EQ(loading->currentPercentageLimit, 80);
}

TEST_F(GameRoadTest, StartUpReachesTheReadyStateOfCatalogueIndexOne) {
  WriteTwoTapCatalogue(12);
  Start();
  RunUntilLevelShown();
  EXPECT_EQ(initial.count(), 1);
  EXPECT_EQ(ready.count(), 1);
  EXPECT_THAT(Journal(), ElementsAre("initial", "ready", "level loaded"));
  EXPECT_EQ(levels->CurrentLevelNumber(), 1);
  EXPECT_EQ(levels->HighestLevelNumber(), 1);
  EXPECT_EQ(BoardId(), "level-01");
  EXPECT_FALSE(states->IsGamePlaying());
}

TEST_F(GameRoadTest, TheFirstTapOnTheBoardStartsTheGameAndLiftsAScrew) {
  WriteTwoTapCatalogue(12);
  Start();
  RunUntilLevelShown();
  EventRecorder<FirstInputEvent> first{"first input"};
  EventRecorder<PointerDownEvent> down{"pointer down"};
  EventRecorder<PanBeganEvent> pan{"pan began"};
  EventRecorder<ScrewUpEvent> lifted{"screw up"};
  Journal().clear();
  TapHole("pin");
  // The board input registered with the level scene, before these recorders; the newest
  // registration runs first, so "pointer down" is noted just before the screw goes up.
  EXPECT_THAT(Journal(), ElementsAre("first input", "playing", "pointer down", "screw up", "pan began"));
  EXPECT_TRUE(states->IsGamePlaying());
  EXPECT_EQ(states->GamesStarted(), 1);
  auto* input = eng::FindObjectOfType<VelkGames::Tavron::Inputts::InputHandler>();
  ASSERT_NE(input, nullptr);
  EXPECT_NE(input->ActiveScrew(), nullptr);
}

TEST_F(GameRoadTest, AWonLevelAdvancesBothNumbersAndTheNextLoadBringsIndexTwoBehindTheLoadingWindow) {
  WriteTwoTapCatalogue(12);
  Start();
  RunUntilLevelShown();
  PlayTwoTapLevel();
  EXPECT_EQ(won.count(), 1);
  EXPECT_EQ(states->GameEndData()->GameEndType, GameEndType::Won);
  EXPECT_EQ(levels->CurrentLevelNumber(), 2);
  EXPECT_EQ(levels->HighestLevelNumber(), 2);

  levels->ConfigureAndLoadLevel();  // the won screen's next button
  bool fadedIn = false, fadedOut = false, coveredWhenSwapped = true;
  std::string lastBoard = BoardId();
  for (int frame = 0; frame < 300 && !(loaded.count() == 2 && LevelShown()); ++frame) {
    engine.Frame();
    fadedIn |= LoadingWindow()->IsAppearing();
    fadedOut |= LoadingWindow()->IsDisappearing();
    if (BoardId() != lastBoard && LoadingWindow()->Group()->alpha() < 1) coveredWhenSwapped = false;
    lastBoard = BoardId();
  }
  ASSERT_TRUE(LevelShown());
  EXPECT_TRUE(fadedIn);
  EXPECT_TRUE(fadedOut);
  EXPECT_TRUE(coveredWhenSwapped);
  EXPECT_EQ(BoardId(), "level-02");
  EXPECT_EQ(ready.count(), 2);

  // The next level's first tap starts its game again.
  EventRecorder<FirstInputEvent> first{"first input"};
  TapHole("pin");
  EXPECT_EQ(first.count(), 1);
  EXPECT_TRUE(states->IsGamePlaying());
  EXPECT_EQ(states->GamesStarted(), 2);
}

// The level panel's middle bar: empty with the board's plate counted at the start, full once
// it has left, and empty again on the next level.
TEST_F(GameRoadTest, TheLevelPanelsBarFillsAsThePlatesLeave) {
  WriteTwoTapCatalogue(12);
  Start();
  RunUntilLevelShown();
  auto* bar = eng::FindObjectOfType<VelkGames::UI::Level::PlateProgressBar>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->fillImage, nullptr);
  EXPECT_EQ(bar->PlatesOnBoard(), 1);
  EXPECT_FLOAT_EQ(bar->fillImage->fillAmount(), 0);
  PlayTwoTapLevel();
  EXPECT_EQ(bar->PlatesGone(), 1);
  EXPECT_FLOAT_EQ(bar->fillImage->fillAmount(), 1);
  levels->ConfigureAndLoadLevel();
  ASSERT_TRUE(engine.RunUntil([&] { return loaded.count() == 2 && LevelShown(); }, 300));
  EXPECT_FLOAT_EQ(bar->fillImage->fillAmount(), 0);
}

TEST_F(GameRoadTest, AStuckBoardFailsOutOfSpaceAndARetryReloadsTheSameIndex) {
  WriteCatalogue({{"level-00.json", kTwoTapBoard}, {"level-01.json", kStuckBoard}, {"level-02.json", kTwoTapBoard}});
  Start();
  RunUntilLevelShown();
  TapHole("pin");  // lifts the only screw; there is nowhere to put it
  ASSERT_TRUE(engine.RunUntil([&] { return states->IsGameFailed(); }, 200));
  EXPECT_EQ(failed.count(), 1);
  EXPECT_EQ(states->GameEndData()->GameEndType, GameEndType::FailedOutOfSpace);
  EXPECT_EQ(states->GamesFailed(), 1);
  EXPECT_EQ(levels->CurrentLevelNumber(), 1);

  eng::Ref<VelkGames::Tavron::LevelHandler> failedBoard(Board());
  levels->ConfigureAndLoadLevel();  // the failed screen's retry button
  ASSERT_TRUE(engine.RunUntil([&] { return loaded.count() == 2 && LevelShown(); }, 300));
  EXPECT_FALSE(failedBoard);
  EXPECT_EQ(BoardId(), "level-01");
  EXPECT_EQ(levels->CurrentLevelNumber(), 1);
  EXPECT_EQ(levels->HighestLevelNumber(), 1);
}

TEST_F(GameRoadTest, AWinOnTheLastEntryWrapsToIndexTen) {
  WriteTwoTapCatalogue(12);
  // An earlier run left the player on the catalogue's last entry.
  flow_test::FlowTest::WriteSaveFile(persistent.path(), {{"Velk.Level.CurrentLevelNumber", std::int32_t{11}},
                                                         {"Velk.Level.HighestLevelNumber", std::int32_t{11}}});
  Start();
  RunUntilLevelShown();
  EXPECT_EQ(BoardId(), "level-11");
  PlayTwoTapLevel();
  EXPECT_EQ(levels->CurrentLevelNumber(), 10);
  EXPECT_EQ(levels->HighestLevelNumber(), 12);
  levels->ConfigureAndLoadLevel();
  ASSERT_TRUE(engine.RunUntil([&] { return loaded.count() == 2 && LevelShown(); }, 300));
  EXPECT_EQ(BoardId(), "level-10");
}

TEST_F(GameRoadTest, ABrokenEntryKeepsItsPlaceAndIsPassedOverWhenItsTurnComes) {
  WriteCatalogue({{"level-00.json", kTwoTapBoard}, {"level-01.json", kBrokenBoard}, {"level-02.json", kTwoTapBoard},
                  {"level-03.json", kTwoTapBoard}});
  Start();
  RunUntilLevelShown();
  const std::string logged = log.Dump();
  EXPECT_THAT(logged, ::testing::HasSubstr("warning: Level catalogue entry 1 (level-01.json) can not be played: "));
  EXPECT_THAT(logged, ::testing::HasSubstr("level-01.json: plates[0].holes[0].hole: no board hole is named \"nowhere\""));
  EXPECT_THAT(logged, ::testing::HasSubstr("error: Level 1 of the catalogue can not be played and is passed over: "));
  // Every later entry keeps its index, so a saved number still means the same level.
  EXPECT_EQ(levels->AllLevels()->Levels.size(), 4u);
  EXPECT_EQ(BoardId(), "level-02");
  EXPECT_EQ(levels->CurrentLevelNumber(), 2);
  EXPECT_EQ(levels->HighestLevelNumber(), 1);  // passing over a level is no win
  EXPECT_EQ(ready.count(), 1);
}

}  // namespace
}  // namespace e2e_test

namespace e2e_test {
namespace {

// A kill at any moment after a level ended costs nothing: the outcome is on disk by the end
// of the next frame, without waiting for a pause or the periodic save.
class LevelEndSaveTest : public GameRoadTest {
 protected:
  std::string SavedText() const {
    std::ifstream in(persistent.path() / "Save.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Saved(const std::string& key, int value) const {
    return SavedText().find("\"" + key + "\":" + std::to_string(value)) != std::string::npos;
  }
};

TEST_F(LevelEndSaveTest, AWinAndALossAreOnDiskAtOnce) {
  WriteCatalogue({{"level-00.json", kTwoTapBoard}, {"level-01.json", kTwoTapBoard}, {"level-02.json", kStuckBoard},
                  {"level-03.json", kTwoTapBoard}});
  Start();
  RunUntilLevelShown();
  TapHole("pin");
  TapHole("free");
  ASSERT_TRUE(engine.RunUntil([&] { return states->IsGameWon(); }, 300));
  engine.Frame();
  EXPECT_TRUE(Saved("Velk.Level.CurrentLevelNumber", 2)) << SavedText();
  EXPECT_TRUE(Saved("Velk.Game.GamesWon", 1)) << SavedText();

  levels->ConfigureAndLoadLevel();
  ASSERT_TRUE(engine.RunUntil([&] { return loaded.count() == 2 && LevelShown(); }, 300));
  TapHole("pin");
  ASSERT_TRUE(engine.RunUntil([&] { return states->IsGameFailed(); }, 200));
  engine.Frame();
  EXPECT_TRUE(Saved("Velk.Game.GamesFailed", 1)) << SavedText();
  EXPECT_TRUE(Saved("Velk.Level.CurrentLevelNumber", 2)) << SavedText();
}

}  // namespace
}  // namespace e2e_test
