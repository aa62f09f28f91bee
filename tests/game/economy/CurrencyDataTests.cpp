// A currency's balance in the save store, its two notifications, lookups by key, and a
// balance kept across a restart of the game.
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "tests/game/economy/EconomyTestSupport.h"

namespace economy_test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using VelkGames::Systems::Save::SaveSystem;

class CurrencyDataTest : public EconomyTest {};

TEST_F(CurrencyDataTest, ANewPlayerHasNothingAndTheKeyWaitsForTheFirstChange) {
  Boot();
  EXPECT_EQ(gold->saveKey(), "Velk.Currency.GOLD");
  EXPECT_EQ(gold->Currency(), 0);
  EXPECT_FALSE(store->saveData().contains("Velk.Currency.GOLD"));
  gold->AddCurrency(3, false);
  EXPECT_EQ(store->Get<double>("Velk.Currency.GOLD", -1), 3);
}

TEST_F(CurrencyDataTest, ChangesAreStoredFlooredAtZeroAndNotifiedAsAsked) {
  Boot();
  CounterLog counter(*gold);
  EXPECT_EQ(gold->AddCurrency(20, false), 20);
  EXPECT_EQ(gold->AddCurrency(20, true), 40);
  EXPECT_EQ(gold->SetCurrency(-5, false), 0);  // the change is told from the amount asked for
  EXPECT_EQ(gold->AddCurrency(-10, false), 0);
  EXPECT_THAT(counter.changes, ElementsAre(Pair(20, false), Pair(20, true), Pair(-45, false), Pair(-10, false)));
}

TEST_F(CurrencyDataTest, AmountsThatAreNotNumbersAreRefusedAndChangeNothing) {
  Boot();
  gold->SetCurrency(12, false);
  CounterLog counter(*gold);
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(gold->SetCurrency(bad, false), 12);
    EXPECT_EQ(gold->AddCurrency(bad, eng::Vector3(0), [] {}), 12);
  }
  EXPECT_EQ(gold->Currency(), 12);
  EXPECT_TRUE(counter.changes.empty());
  EXPECT_TRUE(log.HasPrefix(eng::LogType::Warning, "Currency 'GOLD': a balance of nan refused")) << log.Dump();
}

TEST_F(CurrencyDataTest, AFlowWithNobodyTrackingItChangesTheBalanceAndNeverCompletes) {
  Boot();
  int completions = 0;
  gold->AddCurrency(50, eng::Vector3(1, 2, 0), [&] { ++completions; });
  RunSeconds(2);
  EXPECT_EQ(gold->Currency(), 50);
  EXPECT_EQ(completions, 0);

  // A currency that does not track flows: its panel does not listen for them.
  gold->willTrackFlow = false;
  CurrencyPanelHandler* panel = AddPanel();
  gold->AddCurrency(5, eng::Vector3(0), [&] { ++completions; });
  RunSeconds(2);
  EXPECT_EQ(gold->Currency(), 55);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Shown(panel), "50");
}

TEST_F(CurrencyDataTest, KeysAreFoundExactly) {
  Boot({"GEM", "GOLD"});
  EXPECT_EQ(currencies->GetCurrency("GOLD"), gold);  // the first of two records with the key
  EXPECT_EQ(currencies->GetCurrency("gold"), nullptr);
  EXPECT_EQ(currencies->GetCurrency(""), nullptr);
  ASSERT_NE(currencies->GetCurrency("GEM"), nullptr);
  EXPECT_EQ(currencies->GetCurrency("GEM")->saveKey(), "Velk.Currency.GEM");
}

TEST_F(CurrencyDataTest, TrySpendTakesOnlyWhatTheBalanceCovers) {
  Boot();
  gold->SetCurrency(30, false);
  struct Case {
    double price;
    bool spent;
    double left;
  };
  for (const Case c : {Case{40, false, 30}, Case{-5, false, 30}, Case{std::nan(""), false, 30}, Case{12.5, true, 17.5},
                       Case{17.5, true, 0}, Case{0.01, false, 0}}) {
    SCOPED_TRACE(c.price);
    EXPECT_EQ(gold->TrySpend(c.price), c.spent);
    EXPECT_EQ(gold->Currency(), c.left);
  }
}

// The first run lives in a child process, so the second starts with fresh process-wide
// state, as a new launch does.
TEST_F(CurrencyDataTest, ABalanceSurvivesARestartOnceTheStoreHasWritten) {
  const pid_t child = fork();
  if (child == 0) {
    Boot();
    gold->AddCurrency(37, false);
    backend.InjectPause(true);  // the store writes when the game goes to the background
    engine.Frame();
    engine.Quit();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  Boot();
  EXPECT_EQ(gold->Currency(), 37);
  CurrencyPanelHandler* panel = AddPanel();
  EXPECT_EQ(Shown(panel), "37");
}

}  // namespace
}  // namespace economy_test
