// A won level pays coins: played by taps from an empty persistent folder, the reward flies
// into the coin counter, the won screen shows it, and the balance is there after a restart.
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include "engine/base/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyPanelHandler.h"
#include "game/economy/CurrencySystem.h"
#include "game/economy/reward/LevelCoinReward.h"
#include "game/scoring/VelkConstants.h"
#include "game/ui/screens/windows/GameWonWindow.h"
#include "tests/game/e2e/GameSession.h"

namespace e2e_test {
namespace {

using VelkGames::Constants::VelkConstants;
using VelkGames::Systems::Currency::CurrencySystem;
using VelkGames::Systems::Windows::WindowSystem;
using VelkGames::Systems::Windows::MainUIWindows::GameWonWindow;
using VelkGames::UI::Currency::CurrencyPanelHandler;

class CoinRewardTest : public GameSession {
 protected:
  double Gold() {
    auto* currencies = Velk::FindRegistered<CurrencySystem>();
    auto* gold = currencies ? currencies->GetCurrency(VelkConstants::GOLD_CURRENCY) : nullptr;
    return gold ? gold->Currency() : -1;
  }
  static CurrencyPanelHandler* Counter() { return eng::FindObjectOfType<CurrencyPanelHandler>(); }
  static int FlyingCoins() {
    int count = 0;
    for (eng::Image* image : eng::FindObjectsOfType<eng::Image>())
      if (image->gameObject()->name() == "Coin" && !image->gameObject()->isPendingDestroy()) ++count;
    return count;
  }
  // Plays the two-tap level to its win, `pause` seconds between the two taps; the seconds of
  // play it took.
  double WinByTaps(double pause = 0) {
    const double started = eng::Time::time();
    TapHole("pin");
    engine.RunFrames(static_cast<int>(pause * 60));
    TapHole("free");
    EXPECT_TRUE(engine.RunUntil([&] { return states->IsGameWon(); }, 600)) << "the level was not won";
    return eng::Time::time() - started;
  }
};

// The board gives 300 seconds. Won within its first second, the clock still holds all 300:
// 10 coins and 30 for the time left. Won after 12 seconds, 288 are left: 10 and 28.
constexpr double kQuickWin = 10 + 30;
constexpr double kSlowWin = 10 + 28;

TEST_F(CoinRewardTest, AWinPaysTenAndOneForEveryTenSecondsLeftWhichFlyIntoTheCounter) {
  WriteTwoTapCatalogue(12);
  Start();
  RunUntilLevelShown();
  ASSERT_NE(Counter(), nullptr);
  EXPECT_EQ(Counter()->currencyText->text(), "0");
  EXPECT_EQ(Gold(), 0);

  ASSERT_LT(WinByTaps(), 1);
  EXPECT_EQ(Gold(), kQuickWin);
  // The coins start where the plate left the board (its exit lies above the board: it slides
  // up), seen through the interface camera.
  auto* reward = eng::FindObjectOfType<VelkGames::Tavron::Rewards::LevelCoinReward>();
  ASSERT_NE(reward, nullptr);
  EXPECT_GT(reward->LastExitPoint().y, 3);
  const eng::Vector3 start =
      Velk::GetSystem<VelkGames::Systems::Cameras::CameraSystem>()->FromMainWorldPointToUIWorldPoint(reward->LastExitPoint());
  for (eng::Image* image : eng::FindObjectsOfType<eng::Image>())
    if (image->gameObject()->name() == "Coin") {
      EXPECT_NEAR(image->transform()->position().x, start.x, 1e-3f);
      EXPECT_NEAR(image->transform()->position().y, start.y, 1e-3f);
    }
  engine.RunFrames(2);
  EXPECT_EQ(FlyingCoins(), 10);
  EXPECT_EQ(Counter()->currencyText->text(), "0");  // counted once the coins land
  backend.audio().Clear();

  ASSERT_TRUE(engine.RunUntil([&] { return Counter()->currencyText->text() == "40" && !Counter()->IsCounting(); }, 240));
  EXPECT_EQ(FlyingCoins(), 0);
  std::vector<std::string> clips;
  for (const auto& start : backend.audio().Starts()) clips.push_back(start.clip);
  EXPECT_THAT(clips, ::testing::Contains("CurrencyUpdate")) << "the count plays the coin sound";
  auto* won = Velk::GetSystem<WindowSystem>()->Get<GameWonWindow>();
  ASSERT_NE(won, nullptr);
  EXPECT_TRUE(won->IsRewardShown());
  EXPECT_EQ(won->_rewardText->text(), "+40");

  // The next level pays again, on top.
  won->_NextButton();
  RunUntilLevelShown();
  EXPECT_EQ(eng::FindObjectOfType<GameWonWindow>(), nullptr);
  const double played = WinByTaps(12);
  ASSERT_GT(played, 12);
  ASSERT_LT(played, 13);
  EXPECT_EQ(Gold(), kQuickWin + kSlowWin);
}

// The win's own save takes the coins with it: they are there after a quit without a pause.
TEST_F(CoinRewardTest, TheCoinsAreSavedWithTheWinAndThereAfterARestart) {
  WriteTwoTapCatalogue(12);
  const pid_t child = fork();
  if (child == 0) {
    Start();
    bool ok = engine.RunUntil([&] { return LevelShown(); }, 300);
    ok = ok && WinByTaps() < 1 && Gold() == kQuickWin;
    engine.Quit();
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first run did not win and save";
  Start();
  RunUntilLevelShown();
  EXPECT_EQ(Gold(), kQuickWin);
  EXPECT_EQ(Counter()->currencyText->text(), "40");
}

TEST(LevelCoinRewardRule, TenAndOneMoreForEveryWholeTenSecondsLeft) {
  using VelkGames::Tavron::Rewards::LevelCoinReward;
  struct Case {
    float secondsLeft;
    bool timed;
    int coins;
  };
  for (const Case c : {Case{300, true, 40}, Case{288, true, 38}, Case{19.9f, true, 11}, Case{10, true, 11},
                       Case{9.9f, true, 10}, Case{0, true, 10}, Case{-4, true, 10}, Case{std::nanf(""), true, 10},
                       Case{500, false, 10}}) {
    SCOPED_TRACE(c.secondsLeft);
    EXPECT_EQ(LevelCoinReward::CoinsFor(c.secondsLeft, c.timed), c.coins);
  }
}

}  // namespace
}  // namespace e2e_test
