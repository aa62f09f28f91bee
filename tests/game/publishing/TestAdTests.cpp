// The local stand-in's readiness and the path of its ads through a presenter, and the
// game's test-ad screen that presents them.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Find.h"
#include "game/publishing/LocalPublisherSdk.h"
#include "game/publishing/ads/TestAdScreen.h"
#include "tests/game/publishing/PublishingTestSupport.h"

namespace test_ad_tests {
namespace {

using namespace publishing_test;
using VelkGames::Systems::Framework::LocalPublisherSdk;
using VelkGames::Systems::Framework::ShowInterstitialAdEvent;
using VelkGames::Systems::Framework::ShowRewardedVideoEvent;
using VelkGames::Systems::Framework::TestAdKind;
using VelkGames::Systems::Framework::TestAdScreen;

// What a stand-in told its listeners and its presenter, in order.
struct SdkNotices {
  // Listeners and presenter write to the same list, so a test can compare their order across both.
  std::vector<std::string> heard;
  // The callbacks keep a pointer to this record, so it must not move while the SDK can still send
  // notices.
  void Listen(LocalPublisherSdk& sdk) {
    sdk.SetNoticeListeners(
        [this](RewardedAdResult r) {
          heard.push_back(r == RewardedAdResult::Finished ? "finished"
                          : r == RewardedAdResult::Skipped ? "skipped"
                                                           : "failed");
        },
        [this](const std::string&) { heard.push_back("interstitial shown"); });
  }
  // Only notes the request; the ad then stays on screen until the test finishes it.
  void Present(LocalPublisherSdk& sdk) {
    sdk.presenter = [this](TestAdKind kind) {
      heard.push_back(kind == TestAdKind::Rewarded ? "present rewarded" : "present interstitial");
    };
  }
};

// One row: the state to set up, then the two answers expected from it.
struct ReadyCase {
  const char* name;
  bool started;
  bool interstitialSwitch;
  bool rewardedSwitch;
  std::optional<TestAdKind> onScreen;
  bool interstitialReady;
  bool rewardedAvailable;
};

// An ad on screen blocks a new interstitial whatever its kind. A rewarded video stays available
// while another rewarded one is up, because a second request shares it, but not while an
// interstitial is.
TEST(LocalPublisherSdkTest, ReadinessFollowsTheStartItsSwitchesAndWhatIsOnScreen) {
  const ReadyCase cases[] = {
      {"before the start", false, true, true, std::nullopt, false, false},
      {"started", true, true, true, std::nullopt, true, true},
      {"interstitials switched off", true, false, true, std::nullopt, false, true},
      {"rewarded switched off", true, true, false, std::nullopt, true, false},
      {"an interstitial on screen", true, true, true, TestAdKind::Interstitial, false, false},
      {"a rewarded video on screen", true, true, true, TestAdKind::Rewarded, false, true},
  };
  for (const ReadyCase& c : cases) {
    SCOPED_TRACE(c.name);
    LocalPublisherSdk sdk;
    SdkNotices notices;
    // Without a presenter the ad would end within the show call, and the on-screen rows could not
    // be set up.
    notices.Present(sdk);
    if (c.started) sdk.StartAdManager("", false);
    if (c.onScreen == TestAdKind::Interstitial) sdk.ShowInterstitial();
    if (c.onScreen == TestAdKind::Rewarded) sdk.ShowRewardedVideo();
    ASSERT_EQ(sdk.showing(), c.onScreen);
    sdk.interstitialReady = c.interstitialSwitch;
    sdk.rewardedReady = c.rewardedSwitch;
    EXPECT_EQ(sdk.IsInterstitialReady(), c.interstitialReady);
    EXPECT_EQ(sdk.IsRewardedVideoAvailable(), c.rewardedAvailable);
  }
}

// A finish call counts only if its kind is on screen. Of the two interstitial finishes the second
// finds nothing, and so does the last rewarded one after the skip. The two rewarded requests give
// one presentation and one notice, and the final request fails without reaching the presenter.
TEST(LocalPublisherSdkTest, AShownAdEndsOnlyThroughItsPresenterWithOneNotice) {
  LocalPublisherSdk sdk;
  SdkNotices notices;
  notices.Listen(sdk);
  notices.Present(sdk);
  sdk.StartAdManager("", false);

  sdk.ShowInterstitial();
  sdk.FinishRewarded(RewardedAdResult::Finished);  // not the kind on screen
  sdk.FinishInterstitial();
  sdk.FinishInterstitial();
  sdk.ShowRewardedVideo();
  sdk.ShowRewardedVideo();  // shares the one on screen
  sdk.FinishRewarded(RewardedAdResult::Skipped);
  sdk.FinishRewarded(RewardedAdResult::Finished);
  sdk.rewardedReady = false;
  sdk.ShowRewardedVideo();  // nothing to show: failed at once
  EXPECT_EQ(notices.heard, (std::vector<std::string>{"present interstitial", "interstitial shown", "present rewarded",
                                                     "skipped", "failed"}));
  EXPECT_EQ(sdk.showing(), std::nullopt);
}

// Each ad is over before its show call returns, so the second can start straight after the first,
// and an unpresented rewarded video counts as finished.
TEST(LocalPublisherSdkTest, WithoutAPresenterAdsEndAtOnce) {
  LocalPublisherSdk sdk;
  SdkNotices notices;
  notices.Listen(sdk);
  sdk.StartAdManager("", false);
  sdk.ShowInterstitial();
  sdk.ShowRewardedVideo();
  EXPECT_EQ(notices.heard, (std::vector<std::string>{"interstitial shown", "finished"}));
}

// Runs the game on the local SDK, with the real test-ad screen as its presenter.
class TestAdScreenTest : public PublishingTest {
 protected:
  void BootWithTestAds() {
    local = std::make_shared<LocalPublisherSdk>();
    // The presenter is stored inside the SDK itself. A shared pointer captured there would make
    // the SDK keep itself alive for good.
    std::weak_ptr<LocalPublisherSdk> presented = local;
    local->presenter = [presented](TestAdKind kind) { TestAdScreen::Open(kind, presented); };
    // Must be set before the boot, which picks the SDK there; the scripted one is then not created
    // and `sdk` stays null.
    otherSdk = local;
    Boot();
  }
  // Looks the screen up afresh and gives null once it is gone, so it can be asked after a
  // destruction.
  static TestAdScreen* Screen() { return eng::FindObjectOfType<TestAdScreen>(); }
  // Real time and game time go on together here (time scale 1).
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60))); }

  std::shared_ptr<LocalPublisherSdk> local;
};

// `Destroy` removes the screen's object without either button being pressed.
enum class Ending { Close, Fail, Destroy };

struct RewardedEndCase {
  const char* name;
  double watched;
  Ending ending;
  const char* heard;
};

// All cases share one boot, so each has to leave no screen and no ad showing before the next
// request.
TEST_F(TestAdScreenTest, ARewardedTestAdReportsFinishedSkippedOrFailedByHowItEnded) {
  BootWithTestAds();
  const RewardedEndCase cases[] = {
      {"closed at once", 0, Ending::Close, "skipped"},
      {"closed a moment early", 4.5, Ending::Close, "skipped"},
      {"closed after its five seconds", 5.2, Ending::Close, "completed"},
      {"failed by its button", 1, Ending::Fail, "failed"},
      {"taken away before it was closed", 1, Ending::Destroy, "failed"},
  };
  for (const RewardedEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> calls;
    // The callbacks refer to this round's list, so they must have run before the round ends. The
    // fourth one is recorded too, so that an unexpected call to it fails the comparison.
    ShowRewardedVideoEvent::Create([&] { calls.push_back("completed"); }, [&] { calls.push_back("failed"); },
                                   [&] { calls.push_back("skipped"); }, [&] { calls.push_back("editor"); })
        ->Send();
    engine.RunFrames(1);
    TestAdScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Kind(), TestAdKind::Rewarded);
    EXPECT_EQ(screen->kindText->text(), "Rewarded video");
    EXPECT_TRUE(screen->failButton->gameObject()->activeSelf());
    // At 60 frames a second, 4.5 seconds make 270 frames, short of the 300 in five seconds, and
    // 5.2 make 312.
    RunSeconds(c.watched);
    EXPECT_EQ(screen->closeLabel->text(), c.watched >= TestAdScreen::REWARDED_SECONDS ? "Close" : "Skip");
    if (c.ending == Ending::Close) {
      EXPECT_TRUE(screen->closeButton->Click());
    } else if (c.ending == Ending::Fail) {
      EXPECT_TRUE(screen->failButton->Click());
    }
    // `screen` dangles after this, so the checks on the screen below look it up again.
    if (c.ending == Ending::Destroy) eng::DestroyImmediate(screen->gameObject());
    engine.RunFrames(2);
    // Comparing the whole list also rules out a second callback for the same ad.
    EXPECT_EQ(calls, (std::vector<std::string>{c.heard}));
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(local->showing(), std::nullopt);
  }
}

TEST_F(TestAdScreenTest, AnInterstitialTestAdClosesOnlyAfterItsFewSeconds) {
  BootWithTestAds();
  LoadLevelWithHighest(3);
  // The boot set the clock to 100, so the request comes 100 seconds of game time later.
  SetGameTime(200);
  ShowInterstitialAdEvent::Create()->Send();
  engine.RunFrames(1);
  TestAdScreen* screen = Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->kindText->text(), "Interstitial");
  EXPECT_FALSE(screen->failButton->gameObject()->activeSelf());
  EXPECT_EQ(screen->countdownText->text(), "You can close this in 3");
  EXPECT_FALSE(screen->closeButton->gameObject()->activeSelf());
  // Called directly, because the hidden button offers no way to press it yet.
  screen->_Close();  // too early: stays
  RunSeconds(2);
  ASSERT_EQ(Screen(), screen);

  // Brings the total to about 3.2 seconds, just past the three the countdown started from.
  RunSeconds(1.2);
  ASSERT_TRUE(screen->closeButton->gameObject()->activeSelf());
  // Read before the click, since the frame after it moves the clock on. The later comparison
  // therefore holds only if the notice goes out during the click itself.
  const float closedAt = static_cast<float>(eng::Time::time());
  EXPECT_TRUE(screen->closeButton->Click());
  engine.RunFrames(1);
  EXPECT_EQ(Screen(), nullptr);
  // The interstitial-shown notice restarted the bridge's clock at the close.
  EXPECT_FLOAT_EQ(framework->lastTimeInterstitialShown, closedAt);
}

}  // namespace
}  // namespace test_ad_tests
