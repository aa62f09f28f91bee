// The score keeper: additions with their snapshots, the floor at 0, new bests, a reset that
// clears the best, and the saved record across runs.
#include <gmock/gmock.h>

#include "game/app/ScoreEvents.h"
#include "game/app/ScoreSystem.h"
#include "game/framework/events/EventManager.h"
#include "tests/game/save/SpineTestSupport.h"

namespace spine_test {
namespace {

using ::testing::ElementsAre;
using VelkGames::Systems::Score::Scores;
using VelkGames::Systems::Score::ScoreSystem;
using namespace VelkGames::Systems::Score::Events;
using VelkGames::Systems::EventSystem::EventManager;
using VelkGames::Systems::Save::SavedValue;

// Every score event, in order, as text: "added 10 0 10 10", "best ...", "reset".
class ScoreLog {
 public:
  // Handlers are registered with this object's address, so the log must stay where it is while it
  // listens.
  ScoreLog() {
    EventManager::RegisterHandler<ScoreAddedEvent>(this, &ScoreLog::OnAdded);
    EventManager::RegisterHandler<ScoreNewBestEvent>(this, &ScoreLog::OnBest);
    EventManager::RegisterHandler<ScoreResetEvent>(this, &ScoreLog::OnReset);
  }
  // The event manager is reached through static calls and is not tied to this object. Each
  // registration is undone with the same pair of object and method, or it would point to a
  // destroyed log.
  ~ScoreLog() {
    EventManager::UnregisterHandler<ScoreAddedEvent>(this, &ScoreLog::OnAdded);
    EventManager::UnregisterHandler<ScoreNewBestEvent>(this, &ScoreLog::OnBest);
    EventManager::UnregisterHandler<ScoreResetEvent>(this, &ScoreLog::OnReset);
  }
  std::vector<std::string> entries;

 private:
  // The order is current, previous, final, best. Fractions are cut off by the conversion to int,
  // so the entries suit whole scores only.
  static std::string Text(const Scores& s) {
    return std::to_string(int(s.CurrentScore())) + " " + std::to_string(int(s.PreviousScore())) + " " +
           std::to_string(int(s.FinalScore())) + " " + std::to_string(int(s.BestScore()));
  }
  void OnAdded(const ScoreAddedEvent& e) { entries.push_back("added " + Text(e.Scores)); }
  void OnBest(const ScoreNewBestEvent& e) { entries.push_back("best " + Text(e.Scores)); }
  void OnReset(const ScoreResetEvent&) { entries.push_back("reset"); }
};

class ScoreSystemTest : public SpineTest {
 protected:
  // A test that needs an earlier record must seed the save file before calling this.
  ScoreSystem* StartScores() {
    StartServices(SaveFormat::JSON, false);
    return Velk::GetSystem<ScoreSystem>();
  }
  // Listens from the fixture's construction on, so events sent while the services start would be
  // caught too.
  ScoreLog events;
};

TEST_F(ScoreSystemTest, AdditionsCarryAllFourNumbersAndTheScoreNeverGoesBelowZero) {
  ScoreSystem* scores = StartScores();
  scores->Add(10);
  // 10 - 25 would be -15 and is held at 0. The final score follows the current one down, while the
  // best stays at 10.
  scores->Add(-25);
  scores->Add(4);
  // Only the first addition gives two entries, and "added" comes before "best".
  EXPECT_THAT(events.entries, ElementsAre("added 10 0 10 10", "best 10 0 10 10", "added 0 10 0 10", "added 4 0 4 10"));
  EXPECT_EQ(scores->CurrentScore(), 4);
  EXPECT_EQ(scores->PreviousScore(), 0);
  EXPECT_EQ(scores->FinalScore(), 4);
  EXPECT_EQ(scores->BestScore(), 10);
}

TEST_F(ScoreSystemTest, ANewBestIsAnnouncedOnlyWhenTheScoreRisesAboveTheBestBeforeIt) {
  ScoreSystem* scores = StartScores();
  struct Step {
    int add;
    bool announced;
    bool hasNewBest;
  };
  // 5 is a best; adding 0 stays at 5, not above it; a fall to 0 is no best of this run; back
  // to 5 equals the best (a final above what the run started with, but not announced); 6 is.
  for (const Step step : {Step{5, true, true}, Step{0, false, true}, Step{-5, false, false}, Step{5, false, true},
                          Step{1, true, true}}) {
    // Emptied for each step, so the size below counts this step's events alone: one for the
    // addition and one more for an announced best.
    events.entries.clear();
    scores->Add(step.add);
    SCOPED_TRACE(step.add);
    EXPECT_EQ(events.entries.size(), step.announced ? 2u : 1u);
    EXPECT_EQ(scores->HasNewBestScore(), step.hasNewBest);
  }
  EXPECT_EQ(scores->BestScore(), 6);
}

TEST_F(ScoreSystemTest, AResetClearsTheBestAndTheNextSaveStoresZeroForBoth) {
  ScoreSystem* scores = StartScores();
  scores->Add(30);
  scores->Reset();
  EXPECT_EQ(events.entries.back(), "reset");
  // Everything is 0 after the reset, including the best of 30 that was just reached.
  EXPECT_EQ(scores->Snapshot(), Scores(0, 0, 0, 0));
  EXPECT_FALSE(scores->HasNewBestScore());
  store->SaveAll();
  // The saved record holds the final score and then the best; the current and previous scores are
  // not part of it.
  EXPECT_EQ(store->saveData().at("Velk.Score.Scores"), SavedValue(SavedScores{0, 0}));
  scores->Add(2);  // the first score after a reset is a best again
  EXPECT_EQ(events.entries.back(), "best 2 0 2 2");
}

TEST_F(ScoreSystemTest, ANewRunStartsAtZeroWithTheSavedBestAndOnlyBeatingItIsNew) {
  SeedSaveFile({{"Velk.Score.Scores", SavedScores{12, 40}}});
  ScoreSystem* scores = StartScores();
  // The saved pair of 12 and 40 returns as final and best, while the running score starts at 0.
  EXPECT_EQ(scores->Snapshot(), Scores(0, 0, 12, 40));
  EXPECT_FALSE(scores->HasNewBestScore());
  scores->Add(5);
  // The final score drops from the saved 12 to 5, and as 5 is below 40 no best is announced.
  EXPECT_THAT(events.entries, ElementsAre("added 5 0 5 40"));
  // 5 + 36 = 41, just above the saved 40.
  scores->Add(36);
  EXPECT_EQ(events.entries.back(), "best 41 5 41 41");
  EXPECT_TRUE(scores->HasNewBestScore());
  store->SaveAll();
  EXPECT_EQ(store->saveData().at("Velk.Score.Scores"), SavedValue(SavedScores{41, 41}));
}

TEST_F(ScoreSystemTest, TheCurrentScoreSetterKeepsZeroOrAbove) {
  ScoreSystem* scores = StartScores();
  scores->CurrentScore(-3);
  EXPECT_EQ(scores->CurrentScore(), 0);
  // A value other than 0 is set first, so the last check can tell an ignored NaN from one that was
  // turned into 0.
  scores->CurrentScore(7.5);
  scores->CurrentScore(std::nan(""));
  EXPECT_EQ(scores->CurrentScore(), 7.5);
}

}  // namespace
}  // namespace spine_test
