// The level clock: what it shows, its countdown from play to the out-of-time loss, and what
// stops, pauses and restarts it.
#include "engine/base/Time.h"
#include "engine/core/Find.h"
#include "game/feedback/sound/SoundSystem.h"
#include "game/feedback/sound/GameSounds.h"
#include "game/flow/GameEndData.h"
#include "game/flow/levels/BonusLevelData.h"
#include "game/scoring/HudSettingsSystem.h"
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


// The last seconds of a timed level: red figures, one swell and one tick a second, all of it
// gone when the next level loads; a player who switched the warning off sees and hears none.
class ClockWarningTest : public TimePanelTest {
 protected:
  void StartWithSound(float duration, bool warn) {
    catalogue = Catalogue(duration);
    Boot([] {
      namespace Sounds = VelkGames::Systems::Sounds;
      auto* sounds = eng::GameObject::Create("SoundSystem")->AddComponent<Sounds::SoundSystem>();
      sounds->soundMixerGroup = Sounds::GameAudioLibrary().soundGroup;
      sounds->uiSounds = Sounds::GameAudioLibrary().uiSounds;
      eng::Instantiate(VelkGames::UI::Templates::LevelHudTemplate());
    });
    clock = eng::FindObjectOfType<TimePanel>();
    ASSERT_NE(clock, nullptr);
    clock->warnAtTheEnd = warn;
    backend.audio().Clear();
  }
  int Ticks() {
    int ticks = 0;
    for (const auto& start : backend.audio().Starts()) ticks += start.clip == "ClockTick";
    return ticks;
  }
  bool Red() const { return clock->timeText->color() == clock->warningColor; }
  float FigureScale() const { return clock->timeText->transform()->localScale().x; }

  // Plays the last seconds of a 13-second level with the warning on or off.
  void PlayTheLastSeconds(bool warn) {
    StartWithSound(13, warn);
    LoadLevel();
    const eng::Color calm = clock->timeText->color();
    states->StartGame();
    RunSeconds(2.05);
    EXPECT_EQ(Shown(), "00:11");
    EXPECT_FALSE(Red());
    EXPECT_EQ(Ticks(), 0);
    RunSeconds(1.1);  // 00:10 showing, a tenth of a second into its pulse
    EXPECT_EQ(Shown(), "00:10");
    EXPECT_EQ(Red(), warn);
    EXPECT_EQ(clock->IsWarning(), warn);
    EXPECT_EQ(FigureScale() > 1.01f, warn);
    EXPECT_EQ(Ticks(), warn ? 1 : 0);
    RunSeconds(0.6);  // the pulse is over well before the next second
    EXPECT_FLOAT_EQ(FigureScale(), 1);
    RunSeconds(4);
    EXPECT_EQ(Shown(), "00:06");
    EXPECT_EQ(Ticks(), warn ? 5 : 0);
    LoadLevel();  // a fresh level: the clock is calm again before it counts
    EXPECT_EQ(clock->timeText->color(), calm);
    EXPECT_FALSE(clock->IsWarning());
    EXPECT_FLOAT_EQ(FigureScale(), 1);
  }
};

TEST_F(ClockWarningTest, TheLastTenSecondsTurnRedPulseAndTick) { PlayTheLastSeconds(true); }
TEST_F(ClockWarningTest, SwitchedOffTheClockStaysCalmAndSilent) { PlayTheLastSeconds(false); }

// The player's switch in the settings, flipped while the clock is warning: calm and silent
// from the next second on, and warning again from the next second when switched back on.
TEST_F(ClockWarningTest, ThePlayersSwitchCalmsAWarningClockWithinASecond) {
  StartWithSound(13, true);
  auto* hud = eng::GameObject::Create("HudSettingsSystem")->AddComponent<VelkGames::Systems::Hud::HudSettingsSystem>();
  LoadLevel();
  states->StartGame();
  RunSeconds(3.15);
  ASSERT_TRUE(Red());
  hud->ToggleClockWarning();
  RunSeconds(1);
  EXPECT_FALSE(Red());
  EXPECT_FALSE(clock->IsWarning());
  const int ticks = Ticks();
  RunSeconds(2);
  EXPECT_EQ(Ticks(), ticks);
  hud->ToggleClockWarning();
  RunSeconds(1);
  EXPECT_TRUE(Red());
  EXPECT_EQ(Ticks(), ticks + 1);
}

}  // namespace
}  // namespace screens_test
