/*
 * Drives the bridge between game events and the publisher's SDK, using a test SDK that records its
 * calls and lets a test fire its notices by hand. A typical test boots, sets the game time, sends
 * an event, then reads the recorded calls, the callbacks that ran or the time of the last
 * interstitial. That time is shared state: a shown interstitial and a finished rewarded video both
 * move it, and the next interstitial is measured from it. The later tests run the real state
 * machine and read the fields sent with the level reports.
 */
#include <gtest/gtest.h>

#include "game/flow/levels/LevelData.h"
#include "game/flow/states/GameStateList.h"
#include "game/flow/states/GameStateSystem.h"
#include "tests/game/publishing/PublishingTestSupport.h"

namespace publishing_test {
namespace {

using VelkGames::Systems::Framework::IsRewardedAdReadyEvent;
using VelkGames::Systems::Framework::ShowInterstitialAdEvent;
using VelkGames::Systems::Framework::ShowRewardedVideoEvent;
using namespace VelkGames::Systems::GameStates::Events;

// Which of a rewarded request's callbacks ran, in order.
struct RewardedLog {
  std::vector<std::string> calls;
  // The callbacks capture this, so the log must outlive a request that still waits for its result.
  // The name in front tells apart the answers to several requests.
  std::shared_ptr<ShowRewardedVideoEvent> Request(const std::string& name) {
    return ShowRewardedVideoEvent::Create([this, name] { calls.push_back(name + " completed"); },
                                          [this, name] { calls.push_back(name + " failed"); },
                                          [this, name] { calls.push_back(name + " skipped"); },
                                          [this, name] { calls.push_back(name + " editor"); });
  }
};

class FrameworkSystemTest : public PublishingTest {};

TEST_F(FrameworkSystemTest, StartUpStartsTheAdManagerAndRaisesTheLoadingBarTo80) {
  Boot();
  EXPECT_EQ(loadingLimits, (std::vector<int>{25, 40, 60, 80}));
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"start key='' debug=off"}));
  // The clock starts at the boot time and not at zero, so the first interstitial has to wait out
  // the frequency too: with 30 seconds, until 130.
  EXPECT_FLOAT_EQ(framework->lastTimeInterstitialShown, 100.0f);
}

TEST_F(FrameworkSystemTest, LevelReportsCarryTheHighestLevelAsItStoodAtTheLoad) {
  Boot();
  LoadLevelWithHighest(7);
  // A replay of level 3: the level played does not matter, the highest reached does.
  Velk::FindRegistered<VelkGames::Systems::Levels::LevelSystem>()->CurrentLevelNumber(3);
  GamePlayingEvent::Create(nullptr)->Send();
  GameFailedEvent::Create(nullptr)->Send();
  GamePlayingEvent::Create(nullptr)->Send();
  GameWonEvent::Create(nullptr)->Send();  // the level system moves on to 8 here
  // The highest level is 8 by now, but no load has taken place, so this start is still reported as
  // 7. The load that follows is what changes the number to 8.
  GamePlayingEvent::Create(nullptr)->Send();
  LoadLevelWithHighest(8);
  GamePlayingEvent::Create(nullptr)->Send();
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"start key='' debug=off", "started 7", "failed 7", "started 7",
                                                  "completed 7", "started 7", "started 8"}));
}

// Each row: highest level, seconds since the last interstitial, SDK ready, shown.
struct InterstitialCase {
  int highest;
  double secondsLater;
  bool ready;
  bool shown;
};

TEST_F(FrameworkSystemTest, AnInterstitialNeedsTheFrequencyTheStartLevelAndAReadyAd) {
  // The limits are inclusive: 29.9 seconds is too soon and 30.0 is enough, and highest level 2
  // qualifies. Level 1 is refused even after 500 seconds, and an ad that is not ready is refused
  // although its level and time would do.
  const InterstitialCase cases[] = {
      {2, 29.9, true, false}, {2, 30.0, true, true}, {5, 45.0, true, true},
      {1, 500.0, true, false}, {3, 40.0, false, false},
  };
  Boot();
  double now = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE("highest " + std::to_string(c.highest) + " after " + std::to_string(c.secondsLater));
    LoadLevelWithHighest(c.highest);
    sdk->interstitialReady = c.ready;
    // Read anew for the row, because a shown ad moves it: 100 for the first two rows, 130 for the
    // third, 175 for the last two. Game time therefore steps back from 675 to 215 before the final
    // request.
    const float before = framework->lastTimeInterstitialShown;
    sdk->calls.clear();
    SetGameTime(before + c.secondsLater);
    ShowInterstitialAdEvent::Create()->Send();
    EXPECT_EQ(sdk->Count("show interstitial"), c.shown ? 1 : 0);
    // A dropped request leaves the clock alone and is not kept for later.
    EXPECT_FLOAT_EQ(framework->lastTimeInterstitialShown, c.shown ? static_cast<float>(before + c.secondsLater) : before);
    now = before + c.secondsLater;
  }
  (void)now;
}

TEST_F(FrameworkSystemTest, AWatchedRewardedVideoBlocksInterstitialsForTheFrequency) {
  Boot();
  LoadLevelWithHighest(4);
  RewardedLog log;
  SetGameTime(500);
  log.Request("first")->Send();
  // The wait runs from the result at 520, not from the request at 500. At 549.5 only 29.5 seconds
  // have passed and the ad is held back, while 550 makes the full 30. Counted from the request,
  // 549.5 would already have been enough.
  SetGameTime(520);
  sdk->onRewardedResult(RewardedAdResult::Finished);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first completed"}));
  SetGameTime(549.5);
  ShowInterstitialAdEvent::Create()->Send();
  EXPECT_EQ(sdk->Count("show interstitial"), 0);
  SetGameTime(550);
  ShowInterstitialAdEvent::Create()->Send();
  EXPECT_EQ(sdk->Count("show interstitial"), 1);
}

TEST_F(FrameworkSystemTest, TheSdksInterstitialNoticeRestartsTheClock) {
  Boot();
  LoadLevelWithHighest(4);
  SetGameTime(300);
  // The notice arrives without a request from the game and still sets the clock to 300. At 320
  // that is 20 seconds, too few. Measured from the boot at 100 it would be 220, and the ad would
  // be shown.
  sdk->onInterstitialShown("shown");
  SetGameTime(320);
  ShowInterstitialAdEvent::Create()->Send();
  EXPECT_EQ(sdk->Count("show interstitial"), 0);
}

TEST_F(FrameworkSystemTest, TheNewestRequestIsPaidAndEachResultPaysOnce) {
  Boot();
  RewardedLog log;
  log.Request("first")->Send();
  // Takes the place of the first request, whose callbacks are then never called, although the SDK
  // is asked to show a video both times.
  log.Request("second")->Send();
  EXPECT_EQ(sdk->Count("show rewarded"), 2);
  sdk->onRewardedResult(RewardedAdResult::Finished);
  // A repeated notice from the SDK finds nobody waiting.
  sdk->onRewardedResult(RewardedAdResult::Finished);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"second completed"}));
}

TEST_F(FrameworkSystemTest, SkippedAndFailedResultsCallTheirOwnCallbacksOnly) {
  Boot();
  RewardedLog log;
  log.Request("a")->Send();
  sdk->onRewardedResult(RewardedAdResult::Skipped);
  log.Request("b")->Send();
  // Taken before the time jumps to 900, so a failed result that wrongly restarted the clock would
  // show up as 900.
  const float clock = framework->lastTimeInterstitialShown;
  SetGameTime(900);
  sdk->onRewardedResult(RewardedAdResult::Failed);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a skipped", "b failed"}));
  EXPECT_FLOAT_EQ(framework->lastTimeInterstitialShown, clock);  // only a watched video delays interstitials
}

TEST_F(FrameworkSystemTest, NoRewardedVideoGivesTheToastAndTheFailedAnswer) {
  Boot();
  // With no video available the request is answered during Send: the failed callback runs, and the
  // SDK is not asked to show anything.
  sdk->rewardedAvailable = false;
  RewardedLog log;
  log.Request("r")->Send();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"r failed"}));
  EXPECT_EQ(sdk->Count("show rewarded"), 0);
  EXPECT_TRUE(ToastShows("Ad is not ready!"));

  std::vector<bool> answers;
  IsRewardedAdReadyEvent::Create([&](bool ready) { answers.push_back(ready); })->Send();
  IsRewardedAdReadyEvent::Create(nullptr)->Send();  // no callback: nothing to call
  sdk->rewardedAvailable = true;
  IsRewardedAdReadyEvent::Create([&](bool ready) { answers.push_back(ready); })->Send();
  // Three questions give two answers, since the one without a callback adds none. No frame runs in
  // between, so the answers come during Send.
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(FrameworkSystemTest, WithoutAnSdkTheEditorAnswersAndCallbacksAreUsed) {
  Boot(/*withSdk=*/false);
  RewardedLog log;
  log.Request("r")->Send();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"r editor"}));
  ShowRewardedVideoEvent::Create(nullptr, nullptr, nullptr, nullptr)->Send();  // nothing set, nothing called

  std::vector<bool> answers;
  IsRewardedAdReadyEvent::Create([&](bool ready) { answers.push_back(ready); })->Send();
  // Has to be checked before editorAdIsReady is cleared, because the next question raises this
  // very toast.
  EXPECT_FALSE(ToastShows("Ad is not ready!"));
  framework->editorAdIsReady = false;
  IsRewardedAdReadyEvent::Create([&](bool ready) { answers.push_back(ready); })->Send();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_TRUE(ToastShows("Ad is not ready!"));
  // Level reports and interstitials have no SDK to go to and do nothing.
  GamePlayingEvent::Create(nullptr)->Send();
  // There is nothing to compare after these two events; the test passes if they return without a
  // crash.
  ShowInterstitialAdEvent::Create()->Send();
}

TEST_F(FrameworkSystemTest, ASystemTakenDownHearsNoMoreEventsOrNotices) {
  Boot();
  RewardedLog log;
  // Leaves a request waiting, so the system is taken down while a result is still due.
  log.Request("r")->Send();
  eng::Destroy(framework->gameObject());
  // Destroy takes effect in the frame, so the system counts as gone only after it.
  engine.Frame();
  ASSERT_EQ(Velk::FindRegistered<FrameworkSystem>(), nullptr);
  GamePlayingEvent::Create(nullptr)->Send();
  EXPECT_EQ(sdk->Count("started 0"), 0);
  // The SDK outlives the system here, and a callback left in place would lead into a destroyed
  // object.
  EXPECT_EQ(sdk->onRewardedResult, nullptr);
}

}  // namespace
}  // namespace publishing_test

namespace publishing_test {
namespace {

using VelkGames::MatchGame::Commons::GameEndData;
using VelkGames::MatchGame::Commons::GameEndType;
using VelkGames::Systems::GameStates::GameStateSystem;

// Runs the real GameStateSystem, so the reports follow from state changes and not from events sent
// by hand.
class LevelReportFieldsTest : public PublishingTest {
 protected:
  void BootWithStates() {
    // Boot is handed this function to create the state machine, which gets its list of states
    // before the frame below runs.
    Boot(true, 100, [] {
      auto* states = eng::GameObject::Create("GameStateSystem")->AddComponent<GameStateSystem>();
      states->gameStates = VelkGames::Systems::GameStates::MakeGameStateList();
    });
    engine.Frame();
    machine = Velk::FindRegistered<GameStateSystem>();
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_NE(machine, nullptr);
  }
  void Load(const std::string& id) {
    auto data = std::make_shared<VelkGames::Systems::Levels::Data::LevelData>();
    data->ID(id);
    VelkGames::Systems::Levels::Events::LevelLoadedEvent::Create(data)->Send();
    engine.RunFrames(2);
  }
  // Plays from `from` to `from + seconds` of game time and ends the level with `end`.
  void Play(double from, double seconds, GameEndType end) {
    // The time is set before StartGame, because the duration in the end report counts from that
    // start.
    SetGameTime(from);
    machine->StartGame();
    SetGameTime(from + seconds);
    // An end other than Won goes through FailGame, and the GameEndData carries the type from which
    // the reason is reported.
    if (end == GameEndType::Won) machine->WinGame(GameEndData(end));
    else machine->FailGame(GameEndData(end));
    engine.RunFrames(3);
  }

  int Reports(const std::string& kind) const {
    // Finds calls that begin with the kind and a blank, so "started 7" and "started 8" both count
    // as "started".
    return static_cast<int>(std::count_if(sdk->calls.begin(), sdk->calls.end(),
                                          [&](const std::string& call) { return call.rfind(kind + " ", 0) == 0; }));
  }

  GameStateSystem* machine = nullptr;
};

// Beside the number the bridge reports, each report names the board, an end its time since
// the level's first start, and a loss why it was lost: what the level funnel reads.
TEST_F(LevelReportFieldsTest, ReportsNameTheBoardTheTimeTakenAndWhyALevelWasLost) {
  BootWithStates();
  Load("level_004");
  Play(200, 12, GameEndType::FailedOutOfSpace);
  Load("level_004");
  // The second try at level_004 is loaded anew, so its time counts from 300 and comes to 45.
  // Counted from the first try at 200 it would be 145.
  Play(300, 45, GameEndType::FailedOutOfTime);
  Load("level_005");
  Play(400, 7.5, GameEndType::Won);

  // Three plays with a start and an end apiece make six reports, so play i has its start at 2 * i
  // and its end at 2 * i + 1.
  ASSERT_EQ(sdk->fields.size(), 6u);
  const char* const starts[] = {"level_004", "level_004", "level_005"};
  const char* const reasons[] = {"out_of_space", "out_of_time", nullptr};
  const double seconds[] = {12, 45, 7.5};
  for (size_t i = 0; i < 3; ++i) {
    const nlohmann::json& start = sdk->fields[2 * i];
    const nlohmann::json& end = sdk->fields[2 * i + 1];
    // Compared as a whole object, so a start that carried a further field would fail.
    EXPECT_EQ(start, (nlohmann::json{{"levelId", starts[i]}})) << i;
    EXPECT_EQ(end.value("levelId", ""), starts[i]) << i;
    // The default of -1 makes a missing field fail, as it is far from the expected times.
    EXPECT_NEAR(end.value("seconds", -1.0), seconds[i], 0.2) << i;
    if (reasons[i]) EXPECT_EQ(end.value("reason", ""), reasons[i]) << i;
    else EXPECT_FALSE(end.contains("reason")) << i;
  }
  EXPECT_EQ(Reports("failed"), 2);
  EXPECT_EQ(Reports("completed"), 1);
}

// Play resumed after a pause starts the level again as far as the SDK hears; the line says
// so, and the time taken runs from the first start.
TEST_F(LevelReportFieldsTest, AResumedLevelIsMarkedAndTimedFromItsFirstStart) {
  BootWithStates();
  Load("level_002");
  SetGameTime(50);
  machine->StartGame();
  machine->PauseGame();
  // The frames let the pause take hold before play is resumed.
  engine.RunFrames(2);
  machine->ResumeGame();
  engine.RunFrames(2);
  SetGameTime(60);
  machine->WinGame(GameEndData(GameEndType::Won));
  engine.RunFrames(3);
  EXPECT_EQ(Reports("started"), 2);
  // The first start, the start after the pause and the win.
  ASSERT_EQ(sdk->fields.size(), 3u);
  // A first start must lack the field altogether; false would not do.
  EXPECT_FALSE(sdk->fields[0].contains("resumed"));
  EXPECT_EQ(sdk->fields[1].value("resumed", false), true);
  // From StartGame at 50 to the win at 60 is 10 seconds, and the pause does not begin a new count.
  EXPECT_NEAR(sdk->fields[2].value("seconds", -1.0), 10, 0.2);
}

}  // namespace
}  // namespace publishing_test
