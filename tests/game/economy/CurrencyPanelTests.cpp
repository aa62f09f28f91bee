// The currency panel: its number in the currency's format, the one-second count, coin
// flights from the board into its icon, and its answers to spends and price questions.
#include <gmock/gmock.h>

#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tweens.h"
#include "game/economy/CurrencyEvents.h"
#include "game/economy/CurrencyFormat.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace economy_test {
namespace {

using VelkGames::Systems::Currency::Events::CurrencySpentEvent;
using VelkGames::Systems::Currency::Events::IsCurrencyEnoughEvent;
using VelkGames::UI::Currency::FormatCurrency;

class CurrencyPanelTest : public EconomyTest {};

TEST_F(CurrencyPanelTest, TheNumberIsWrittenInTheCurrencysFormat) {
  Boot();
  struct Case {
    bool abbreviate, format;
    const char* special;
    double number;
    const char* shown;
  };
  // With both switches on, shortening wins over grouping: 12345 becomes 12.3k and not 12,345.
  // Shortened numbers keep three digits, so 1500 is 1.50k. A special format of blanks counts as
  // none, and doubled braces print one brace each, so "{{{0}}}" with 7 gives {7}.
  for (const Case c : {
           Case{true, true, "", 0, "0"},
           Case{true, true, "", 12345, "12.3k"},
           Case{false, true, "", 1234567, "1,234,567"},
           Case{false, false, "", 1234567, "1234567"},
           Case{false, false, "", 0, "0"},
           Case{false, false, "x{0}", 5, "x5"},
           Case{true, true, "{0} coins", 1500, "1.50k coins"},
           Case{true, true, "   ", 7, "7"},
           Case{true, true, "{{{0}}}", 7, "{7}"},
           Case{true, true, "{1}: {0}", 7, "{1}: 7"},  // kept as it stands, with a warning
       }) {
    SCOPED_TRACE(c.shown);
    gold->willAbbrivate = c.abbreviate;
    gold->willFormat = c.format;
    gold->specialFormat = c.special;
    EXPECT_EQ(FormatCurrency(*gold, c.number), c.shown);
  }
  EXPECT_TRUE(log.HasPrefix(eng::LogType::Warning, "Currency format \"{1}: {0}\"")) << log.Dump();
}

TEST_F(CurrencyPanelTest, EnablingShowsTheBalanceAndTheIcon) {
  Boot();
  // Set before the panel exists, so the text can only come from the panel reading the balance as
  // it is enabled, not from a change it heard.
  gold->SetCurrency(1500, false);
  CurrencyPanelHandler* panel = AddPanel();
  EXPECT_EQ(Shown(panel), "1.50k");
  EXPECT_EQ(panel->ShownCurrency(), 1500);
  EXPECT_EQ(panel->currencyImage->sprite(), "coin");
}

TEST_F(CurrencyPanelTest, AChangeCountsUpOverOneSecond) {
  Boot();
  gold->SetCurrency(100, false);
  CurrencyPanelHandler* panel = AddPanel();
  gold->AddCurrency(50, false);
  EXPECT_TRUE(panel->IsCounting());
  RunSeconds(0.5);
  const double halfway = std::stod(Shown(panel));
  // Half a second into a count from 100 to 150 an even pace would show about 125. The wide bounds
  // leave room for easing and frame steps while still ruling out a number that has jumped to
  // either end.
  EXPECT_GT(halfway, 115);
  EXPECT_LT(halfway, 140);
  // Brings the total to 1.1 s, just past the one-second count.
  RunSeconds(0.6);
  EXPECT_FALSE(panel->IsCounting());
  EXPECT_EQ(Shown(panel), "150");
  EXPECT_EQ(panel->ShownCurrency(), 150);
}

TEST_F(CurrencyPanelTest, ASecondChangeDuringACountStartsFromTheFirstCountsEnd) {
  Boot();
  CurrencyPanelHandler* panel = AddPanel();
  gold->AddCurrency(100, false);
  RunSeconds(0.3);
  gold->AddCurrency(-40, false);
  EXPECT_EQ(panel->ShownCurrency(), 100);  // jumped to the end of the first
  RunSeconds(0.1);
  const double counting = std::stod(Shown(panel));
  // A tenth of a second into the second count, the number must lie strictly between 100, where it
  // started, and 60, where it ends.
  EXPECT_LT(counting, 100);
  EXPECT_GT(counting, 60);
  RunSeconds(1);
  EXPECT_EQ(Shown(panel), "60");
}

TEST_F(CurrencyPanelTest, AnInstantChangeShowsAtOnce) {
  Boot();
  CurrencyPanelHandler* shown = AddPanel();
  // The true flag is what asks for no count; the same call with false would start one.
  gold->AddCurrency(25, true);
  EXPECT_FALSE(shown->IsCounting());
  EXPECT_EQ(Shown(shown), "25");
  EXPECT_EQ(shown->ShownCurrency(), 25);
}

TEST_F(CurrencyPanelTest, SwitchingThePanelOffFinishesTheRunningCount) {
  Boot();
  CurrencyPanelHandler* panel = AddPanel();
  gold->AddCurrency(80, false);
  RunSeconds(0.2);
  // Switching off in the middle of a count must leave the final 80 on screen, not the number
  // reached after 0.2 s.
  panel->gameObject()->SetActive(false);
  EXPECT_FALSE(panel->IsCounting());
  EXPECT_EQ(Shown(panel), "80");
  EXPECT_EQ(panel->ShownCurrency(), 80);
  gold->AddCurrency(5, false);  // not listening while off
  EXPECT_EQ(Shown(panel), "80");
  // The balance became 85 unseen. Enabling reads it afresh, so the missed change needs no replay.
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(panel), "85");
}

TEST_F(CurrencyPanelTest, AFlowFromAWorldPointFliesTenCoinsIntoTheIconThenCountsTheReward) {
  Boot();
  gold->SetCurrency(10, false);
  CurrencyPanelHandler* panel = AddPanel();
  const eng::Vector3 exitPoint(2, -3, 0);
  // Where the point shows through the interface camera, laid onto the canvas's plane.
  eng::Vector3 expectedStart = Velk::GetSystem<CameraSystem>()->FromMainWorldPointToUIWorldPoint(exitPoint);
  // Only the depth is replaced: x and y stay as the camera conversion gave them, and z moves the
  // point onto the canvas, where the coins fly.
  expectedStart.z = eng::GameObject::Find("Canvas")->transform().position().z;
  int completions = 0;
  // No balance can be -1, so this value surviving would mean the callback never ran.
  double shownAtCompletion = -1;
  gold->AddCurrency(50, exitPoint, [&] {
    ++completions;
    shownAtCompletion = panel->ShownCurrency();
  });
  EXPECT_EQ(gold->Currency(), 60);  // the balance changes at once; only the panel waits

  // Collected before any frame has run, so the coins must already exist, at the start point, when
  // AddCurrency returns.
  std::vector<eng::GameObject*> coins = Coins();
  ASSERT_EQ(coins.size(), 10u);
  for (eng::GameObject* coin : coins) {
    EXPECT_NEAR(glm::distance(coin->transform().position(), expectedStart), 0, 1e-3f);
    EXPECT_FLOAT_EQ(coin->transform().localScale().x, 1.2f);
    EXPECT_EQ(coin->GetComponent<eng::Image>()->sprite(), "coin");
    EXPECT_EQ(coin->GetComponent<eng::Image>()->color(), kIconTint);  // they look like the icon
  }
  RunSeconds(0.3);  // scattered around the start, no farther than 0.05 x 50 on each axis
  for (eng::GameObject* coin : Coins()) {
    const eng::Vector3 offset = coin->transform().position() - expectedStart;
    EXPECT_LE(std::fabs(offset.x), 2.5f + 1e-3f);
    EXPECT_LE(std::fabs(offset.y), 2.5f + 1e-3f);
  }
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Shown(panel), "10");

  // At 0.75 s in all the flight is over but the count has barely begun, which is the moment when
  // the callback, the removed coins and the start of the count can be checked together.
  RunSeconds(0.45);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(shownAtCompletion, 10);  // the caller hears first, then the count starts
  EXPECT_TRUE(Coins().empty());
  EXPECT_TRUE(panel->IsCounting());
  EXPECT_TRUE(eng::Tweens::IsTweening(panel->currencyImage->transform()));  // the icon punches
  // Just over the one second of the count, which began when the coins arrived.
  RunSeconds(1.05);
  EXPECT_EQ(Shown(panel), "60");
  // The punch is a passing effect: the icon has to return to its own size, or repeated rewards
  // would leave it distorted.
  EXPECT_NEAR(panel->currencyImage->transform()->localScale().x, 1, 1e-4f);
}

TEST_F(CurrencyPanelTest, TwoFlowsAtOnceBothArriveAndTheNumberEndsOnTheBalance) {
  Boot();
  CurrencyPanelHandler* panel = AddPanel();
  int first = 0, second = 0;
  gold->AddCurrency(30, eng::Vector3(-2, 0, 0), [&] { ++first; });
  RunSeconds(0.2);
  // Sent 0.2 s after the first, while those ten coins are still flying, so twenty are up together.
  gold->AddCurrency(12, eng::Vector3(2, 0, 0), [&] { ++second; });
  EXPECT_EQ(Coins().size(), 20u);
  RunSeconds(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(Coins().empty());
  // 30 and 12 make 42. A count that ended on its own reward alone would show 30 or 12 instead.
  EXPECT_EQ(Shown(panel), "42");
}

TEST_F(CurrencyPanelTest, AFlightStoppedFromOutsideTakesItsCoinsWithIt) {
  Boot();
  AddPanel();
  gold->AddCurrency(10, eng::Vector3(0), {});
  RunSeconds(0.2);
  ASSERT_EQ(Coins().size(), 10u);
  eng::RoutineScheduler::StopAll();
  // One frame lets the stopped flight be cleaned up before the coins are counted.
  engine.Frame();
  EXPECT_TRUE(Coins().empty());
}

TEST_F(CurrencyPanelTest, TwoPanelsOfOneCurrencyEachCountAFlowOnce) {
  Boot();
  CurrencyPanelHandler* top = AddPanel();
  CurrencyPanelHandler* shop = AddPanel();
  // The balance rises once, to 20, though two panels react. Each must end on 20, not on 40.
  gold->AddCurrency(20, eng::Vector3(0), {});
  EXPECT_EQ(Coins().size(), 20u);  // each panel flies its own coins
  RunSeconds(2);
  EXPECT_EQ(Shown(top), "20");
  EXPECT_EQ(Shown(shop), "20");
}

TEST_F(CurrencyPanelTest, APanelSwitchedOffDuringAFlightLetsTheCallerHearAndShowsTheBalanceWhenBack) {
  Boot();
  CurrencyPanelHandler* panel = AddPanel();
  int completions = 0;
  gold->AddCurrency(9, eng::Vector3(0), [&] { ++completions; });
  RunSeconds(0.3);
  // At 0.3 s the coins are still on their way. The caller waits on its callback, so the flight's
  // end must be reported even though its panel has gone dark.
  panel->gameObject()->SetActive(false);
  RunSeconds(1);
  EXPECT_EQ(completions, 1);
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(panel), "9");
}

TEST_F(CurrencyPanelTest, ASpendIsChargedOnceAndRefusedWhenTheBalanceIsShort) {
  Boot({"GEM"});
  gold->SetCurrency(30, false);
  CurrencyPanelHandler* top = AddPanel();
  CurrencyPanelHandler* second = AddPanel();
  // Made last on purpose: the unnamed spend at the end goes to the newest panel.
  CurrencyPanelHandler* gems = AddPanel("GEM");

  auto spend = CurrencySpentEvent::Create(12, "GOLD");
  spend->Send();
  EXPECT_TRUE(spend->Spent());
  EXPECT_EQ(gold->Currency(), 18);  // two gold panels, one charge; the gem panel keeps out

  // One coin more than the 18 left, the smallest whole price that must be refused.
  auto tooMuch = CurrencySpentEvent::Create(19, "GOLD");
  tooMuch->Send();
  // Answered and Spent are separate: a panel that refuses has still answered, which tells a short
  // balance from no panel at all.
  EXPECT_TRUE(tooMuch->Answered());
  EXPECT_FALSE(tooMuch->Spent());
  EXPECT_EQ(gold->Currency(), 18);

  RunSeconds(1.1);
  EXPECT_EQ(Shown(top), "18");
  EXPECT_EQ(Shown(second), "18");
  EXPECT_EQ(Shown(gems), "0");

  // Naming no currency, the newest panel answers: here the gem panel, which has nothing.
  auto unnamed = CurrencySpentEvent::Create(1);
  // Gold could cover a price of 1, so the refusal shows that the gem balance was the one asked.
  unnamed->Send();
  EXPECT_FALSE(unnamed->Spent());
  EXPECT_EQ(gold->Currency(), 18);
}

TEST_F(CurrencyPanelTest, NoPanelMeansNoSpendAndTheSenderCanTell) {
  Boot();
  gold->SetCurrency(30, false);
  auto spend = CurrencySpentEvent::Create(5);
  spend->Send();
  // The sender sees that nobody took the request, and the balance of 30 stays although it would
  // cover 5.
  EXPECT_FALSE(spend->Answered());
  EXPECT_EQ(gold->Currency(), 30);
}

TEST_F(CurrencyPanelTest, WhetherTheBalanceCoversAPriceIsAnsweredOnce) {
  Boot();
  gold->SetCurrency(25, false);
  AddPanel();
  AddPanel();
  struct Case {
    float price;
    int enough, short_;
  };
  // The exact price of 25 counts as covered. Two panels listen, so a count of 2 would mean both
  // had answered the same question.
  for (const Case c : {Case{25, 1, 0}, Case{24.5f, 1, 0}, Case{25.5f, 0, 1}}) {
    SCOPED_TRACE(c.price);
    int enough = 0, notEnough = 0;
    IsCurrencyEnoughEvent::Create(c.price, [&] { ++enough; }, [&] { ++notEnough; }, "GOLD")->Send();
    EXPECT_EQ(enough, c.enough);
    EXPECT_EQ(notEnough, c.short_);
  }
  // The price is above the balance, so the unset refusal callback is the one that would be called.
  IsCurrencyEnoughEvent::Create(100, nullptr, nullptr)->Send();  // callbacks not set are skipped
}

}  // namespace
}  // namespace economy_test
