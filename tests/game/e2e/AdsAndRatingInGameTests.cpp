// The game's ad placements and its rate-us prompt, played by taps from an empty persistent
// folder with the local test provider's ads on screen.
#include <gmock/gmock.h>

#include "engine/base/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencySystem.h"
#include "game/publishing/RemoteConfigurationSystem.h"
#include "game/publishing/ads/TestAdScreen.h"
#include "game/publishing/placements/RewardedCoinsOffer.h"
#include "game/publishing/rateus/RatingDialog.h"
#include "game/scoring/VelkConstants.h"
#include "game/ui/screens/windows/GameWonWindow.h"
#include "tests/game/e2e/GameSession.h"

namespace ads_in_game_tests {
namespace {

using namespace e2e_test;
using VelkGames::Constants::VelkConstants;
using VelkGames::RateUs::RatingDialog;
using VelkGames::Systems::Currency::CurrencySystem;
using VelkGames::Systems::Framework::RewardedCoinsOffer;
using VelkGames::Systems::Framework::TestAdKind;
using VelkGames::Systems::Framework::TestAdScreen;
using VelkGames::Systems::RemoteConfiguration::RemoteConfigurationSystem;
using VelkGames::Systems::Windows::WindowSystem;
using VelkGames::Systems::Windows::MainUIWindows::GameWonWindow;

// The two-tap level is won in well under a second and pays 40 coins.
constexpr double kWinCoins = 40;

class AdsInGameTest : public GameSession {
 protected:
  void StartWithConfiguration(const std::string& json) {
    WriteTwoTapCatalogue(12);
    if (!json.empty()) Write(persistent.path() / RemoteConfigurationSystem::FILE_NAME, json);
    Start();
    RunUntilLevelShown();
  }
  double Gold() {
    auto* currencies = Velk::FindRegistered<CurrencySystem>();
    auto* gold = currencies ? currencies->GetCurrency(VelkConstants::GOLD_CURRENCY) : nullptr;
    return gold ? gold->Currency() : -1;
  }
  void Win() {
    TapHole("pin");
    TapHole("free");
    ASSERT_TRUE(engine.RunUntil([&] { return states->IsGameWon(); }, 600)) << "the level was not won";
  }
  GameWonWindow* WonScreen() { return Velk::GetSystem<WindowSystem>()->Get<GameWonWindow>(); }
  // Waits for the won screen to take clicks, then taps its next button.
  void NextLevel() {
    ASSERT_TRUE(engine.RunUntil([&] { return WonScreen() && WonScreen()->_NextButtonImage->interactable(); }, 300));
    TapButton(*WonScreen()->_NextButtonImage->gameObject());
    // The old board stays shown until the loading window covers it.
    ASSERT_TRUE(engine.RunUntil([&] { return !LevelShown(); }, 120)) << "the next level did not start loading";
    RunUntilLevelShown();
  }
  // A player who does not want to rate the game now.
  void DismissRatingDialog() {
    if (RatingDialog* dialog = RatingDialog::Current()) TapButton(*dialog->laterButton->gameObject());
  }
  void TapButton(eng::GameObject& button) {
    const auto corners = eng::RectTransform::Of(button).GetWorldCorners();
    eng::Vector2 screen{0};
    ASSERT_TRUE(eng::Canvas::Of(button)->WorldToScreen((corners[0] + corners[2]) * 0.5f, screen)) << button.name();
    Touch(screen);
    engine.RunFrames(2);
  }
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60)); }
  static TestAdScreen* Ad() { return eng::FindObjectOfType<TestAdScreen>(); }
};

TEST_F(AdsInGameTest, TheWonScreensOfferPaysAVideoWatchedToTheEndOnce) {
  StartWithConfiguration("");
  Win();
  ASSERT_TRUE(engine.RunUntil([&] { return WonScreen() && WonScreen()->IsOfferShown(); }, 120));
  EXPECT_EQ(WonScreen()->_offerText->text(), RewardedCoinsOffer::Label(30));
  EXPECT_EQ(Gold(), kWinCoins);

  // Skipped: nothing paid, the offer stays to try again.
  TapButton(*WonScreen()->_offerButton->gameObject());
  ASSERT_NE(Ad(), nullptr);
  EXPECT_EQ(Ad()->Kind(), TestAdKind::Rewarded);
  EXPECT_FALSE(WonScreen()->_offerButton->interactable());
  TapButton(*Ad()->closeButton->gameObject());
  EXPECT_EQ(Ad(), nullptr);
  EXPECT_EQ(Gold(), kWinCoins);
  EXPECT_TRUE(WonScreen()->IsOfferShown());
  EXPECT_TRUE(WonScreen()->_offerButton->interactable());

  // Watched to the end: paid once, and the offer is gone for this win.
  TapButton(*WonScreen()->_offerButton->gameObject());
  RunSeconds(TestAdScreen::REWARDED_SECONDS + 0.2);
  ASSERT_NE(Ad(), nullptr);
  TapButton(*Ad()->closeButton->gameObject());
  EXPECT_EQ(Ad(), nullptr);
  EXPECT_EQ(Gold(), kWinCoins + 30);
  EXPECT_FALSE(WonScreen()->IsOfferShown());
  RunSeconds(2);
  EXPECT_EQ(Gold(), kWinCoins + 30);

  // The next win offers again.
  NextLevel();
  Win();
  ASSERT_TRUE(engine.RunUntil([&] { return WonScreen() && WonScreen()->IsOfferShown(); }, 120));
}

TEST_F(AdsInGameTest, TheOfferCanBeSwitchedOffAndTheNextButtonNeverWaitsForIt) {
  StartWithConfiguration("{\"RewardedCoinsEnabled\": false}");
  Win();
  NextLevel();  // no offer was made, and the next level comes
  EXPECT_EQ(levels->HighestLevelNumber(), 2);
  Win();
  EXPECT_FALSE(WonScreen() && WonScreen()->IsOfferShown());
}

// With the first interstitial level at 3 and no wait between ads: the load after the win
// that reaches level 3 brings a test interstitial, the one before it does not.
TEST_F(AdsInGameTest, AnInterstitialComesOnTheLoadAfterAWinOnceTheFirstLevelsArePast) {
  StartWithConfiguration("{\"InterstitialFirstLevel\": 3, \"InterstitialFrequency\": 0, \"RateUsLevel\": 50}");
  Win();
  NextLevel();
  RunSeconds(0.2);
  EXPECT_EQ(Ad(), nullptr) << "highest level 2 is still among the first levels";
  Win();
  NextLevel();
  RunSeconds(0.2);
  ASSERT_NE(Ad(), nullptr);
  EXPECT_EQ(Ad()->Kind(), TestAdKind::Interstitial);
  EXPECT_FALSE(Ad()->closeButton->gameObject()->activeSelf());
  RunSeconds(TestAdScreen::INTERSTITIAL_SECONDS + 0.2);
  TapButton(*Ad()->closeButton->gameObject());
  EXPECT_EQ(Ad(), nullptr);
  Win();  // the board under the ad is playable as ever
}

TEST_F(AdsInGameTest, ANewPlayerSeesNoInterstitialInTheFirstLevels) {
  StartWithConfiguration("{\"InterstitialFrequency\": 0}");
  for (int level = 1; level <= 4; ++level) {
    Win();
    RunSeconds(1.5);
    DismissRatingDialog();  // after level 2
    NextLevel();
    RunSeconds(0.2);
    EXPECT_EQ(Ad(), nullptr) << "after level " << level;
  }
}

TEST_F(AdsInGameTest, TheRatingDialogFollowsTheRateUsLevelsWinAndOpensTheStorePage) {
  std::vector<std::string> opened;
  eng::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  StartWithConfiguration("{\"RateUsLevel\": 1, \"StorePageUrl\": \"https://store.example/tavron\"}");
  Win();
  RunSeconds(1.5);
  ASSERT_NE(RatingDialog::Current(), nullptr);
  TapButton(*RatingDialog::Current()->rateButton->gameObject());
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/tavron"}));
  EXPECT_EQ(RatingDialog::Current(), nullptr);

  NextLevel();
  Win();
  RunSeconds(1.5);
  EXPECT_EQ(RatingDialog::Current(), nullptr) << "only the level after the rate-us level asks";
  eng::Application::SetUrlOpener({});
}

}  // namespace
}  // namespace ads_in_game_tests
