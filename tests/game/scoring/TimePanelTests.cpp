// The level clock: what it shows, its countdown from play to the out-of-time loss, and what
// stops, pauses and restarts it.
#include "engine/base/Time.h"
#include "engine/core/Find.h"
#include "game/flow/GameEndData.h"
#include "game/flow/levels/BonusLevelData.h"
#include "game/scoring/HudTemplates.h"
#include "game/scoring/TimePanel.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace screens_test {
namespace {

using VelkGames::MatchGame::Commons::GameEndData;
using VelkGames::MatchGame::Commons::GameEndType;
using VelkGames::MatchGame::UI::TimePanel;

class TimePanelTest : public ScreensTest {
 protected:
  // The game with the level HUD, each level `duration` seconds long.
  void Start(float duration) {
    catalogue = Catalogue(duration);
    Boot([] { eng::Instantiate(VelkGames::UI::Templates::LevelHudTemplate()); });
    clock = eng::FindObjectOfType<TimePanel>();
    ASSERT_NE(clock, nullptr);
  }

  std::string Shown() const { return clock->timeText->text(); }
  float Alpha() const { return clock->GetComponent<eng::CanvasGroup>()->alpha(); }
  bool RestartShown() const { return clock->restartButton->gameObject()->activeSelf(); }
  bool FailedOutOfTime() const {
    return states->IsGameFailed() && states->GameEndData() &&
           states->GameEndData()->GameEndType == GameEndType::FailedOutOfTime;
  }

  TimePanel* clock = nullptr;
};

TEST_F(TimePanelTest, ShowsMinutesAndSecondsOfTheRemainingTime) {
  Start(90);
  struct Case {
    float seconds;
    const char* shown;
  };
  for (const Case c : {Case{90, "01:30"}, Case{5, "00:05"}, Case{59.5f, "00:59"}, Case{10.5f, "00:10"},
                       Case{0, "00:00"}, Case{3600, "00:00"}, Case{3725, "02:05"}, Case{59.9996f, "01:00"},
                       Case{-5, "00:00"}}) {
    SCOPED_TRACE(c.seconds);
    clock->SetTimeText(c.seconds);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(TimePanelTest, AnotherFormatIsFilledTheSameWay) {
  Start(90);
  clock->textFormat = "{0}m {1:D3}s";
  clock->SetTimeText(125);
  EXPECT_EQ(Shown(), "2m 005s");
}

TEST_F(TimePanelTest, ANinetySecondLevelCountsDownFromPlayAndFailsOutOfTime) {
  Start(90);
  LoadLevel();
  EXPECT_EQ(Shown(), "01:30");
  RunSeconds(5);  // waiting for the first touch: nothing counts
  EXPECT_EQ(Shown(), "01:30");
  states->StartGame();
  RunSeconds(1.05);
  EXPECT_EQ(Shown(), "01:29");
  RunSeconds(88);
  EXPECT_EQ(Shown(), "00:01");
  EXPECT_TRUE(states->IsGamePlaying());
  RunSeconds(1.0);
  EXPECT_TRUE(FailedOutOfTime());
  EXPECT_EQ(Shown(), "00:00");
  EXPECT_EQ(states->GamesFailed(), 1);
}

TEST_F(TimePanelTest, ALevelWithoutTimeFailsOneFrameAfterPlayStarts) {
  Start(0);
  std::static_pointer_cast<VelkGames::Systems::Levels::Data::LevelData>(levels->allLeves->Levels[2])->levelDuration = -3;
  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    levels->SetLevelIndex(index);
    LoadLevel();
    EXPECT_EQ(Shown(), "00:00");
    states->StartGame();
    EXPECT_TRUE(states->IsGamePlaying());
    engine.Frame();
    EXPECT_TRUE(FailedOutOfTime());
  }
}

TEST_F(TimePanelTest, AFractionalDurationCountsHalfSecondsAndFailsOneSecondAfterShowingZero) {
  Start(10.5f);
  LoadLevel();
  EXPECT_EQ(Shown(), "00:10");
  states->StartGame();
  EXPECT_FLOAT_EQ(clock->Time(), 10.5f);
  RunSeconds(1.05);
  EXPECT_FLOAT_EQ(clock->Time(), 9.5f);
  EXPECT_EQ(Shown(), "00:09");
  RunSeconds(9);
  EXPECT_FLOAT_EQ(clock->Time(), 0.5f);
  EXPECT_EQ(Shown(), "00:00");
  RunSeconds(0.85);
  EXPECT_TRUE(states->IsGamePlaying());
  RunSeconds(0.2);
  EXPECT_TRUE(FailedOutOfTime());
}

TEST_F(TimePanelTest, AWinStopsTheClockHidesTheRestartButtonAndKeepsTheTimeOnScreen) {
  Start(90);
  LoadLevel();
  engine.Frame();
  states->StartGame();
  RunSeconds(5.05);
  EXPECT_EQ(Shown(), "01:25");
  EXPECT_TRUE(RestartShown());
  states->WinGame(GameEndData(GameEndType::Won));
  EXPECT_FALSE(clock->IsCounting());
  EXPECT_FALSE(RestartShown());
  RunSeconds(100);
  EXPECT_EQ(Shown(), "01:25");
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_TRUE(states->IsGameWon());
}

TEST_F(TimePanelTest, ALevelLoadHidesThePanelAndTheRestartButtonForOneFrame) {
  Start(90);
  LoadLevel();
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_FALSE(RestartShown());
  engine.Frame();
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_TRUE(RestartShown());
}

TEST_F(TimePanelTest, AResumeCountsOnFromTheRemainingWholeSecondsAndAFrozenClockWaits) {
  Start(90);
  LoadLevel();
  states->StartGame();
  RunSeconds(10.5);  // ten seconds counted, the eleventh half gone
  EXPECT_EQ(Shown(), "01:20");
  states->PauseGame();
  eng::Time::setTimeScale(0);
  RunSeconds(5);
  EXPECT_EQ(Shown(), "01:20");
  eng::Time::setTimeScale(1);
  states->ResumeGame();
  RunSeconds(0.9);  // the second cut short is counted again in full
  EXPECT_EQ(Shown(), "01:20");
  RunSeconds(0.2);
  EXPECT_EQ(Shown(), "01:19");
}

TEST_F(TimePanelTest, ABonusLevelHasNoClock) {
  catalogue = Catalogue(90);
  auto bonus = std::make_shared<VelkGames::Systems::Levels::Data::BonusLevelData>();
  bonus->SetLevelControllerType(VelkGames::FullTypeName<CountingController>());
  Boot([] { eng::Instantiate(VelkGames::UI::Templates::LevelHudTemplate()); });
  clock = eng::FindObjectOfType<TimePanel>();
  levels->allLeves->Levels[2] = bonus;
  LoadLevel();  // level 1, timed
  EXPECT_EQ(Shown(), "01:30");
  levels->SetLevelIndex(2);
  LoadLevel();
  EXPECT_EQ(Shown(), "");
  states->StartGame();
  RunSeconds(200);
  EXPECT_FALSE(clock->IsCounting());
  EXPECT_TRUE(states->IsGamePlaying());
}

}  // namespace
}  // namespace screens_test
