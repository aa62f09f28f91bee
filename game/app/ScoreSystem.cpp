/*
 * Keeps the running score in memory and passes each added total to the saved record before sending
 * events. Assigning the current score directly changes neither the record nor the previous score,
 * and sends nothing.
 */
#include "game/app/ScoreSystem.h"

#include <algorithm>
#include <cmath>

#include "game/app/ScoreEvents.h"
#include "game/save/SavedMembers.h"

namespace VelkGames::Systems::Score {

void ScoreSystem::DeclareSaved(Save::SavedMembers& saved) { saved.SavedAs(SCORES_KEY, savedScores); }

void ScoreSystem::CurrentScore(double value) {
  if (std::isnan(value)) return;
  currentScore = std::max(value, 0.0);
}

Scores ScoreSystem::Snapshot() const {
  return Scores(currentScore, previousScore, savedScores.FinalScore, savedScores.BestScore);
}

void ScoreSystem::Add(std::int32_t amount) {
  previousScore = currentScore;
  currentScore = std::max(currentScore + amount, 0.0);
  // Tested before savedScores.Add, which can raise the best. With a best of 100, adding 20 to 90
  // gives 110, a new best; reaching exactly 100 is not.
  const bool newBest = currentScore > savedScores.BestScore;
  savedScores.Add(currentScore);
  const Scores scores(currentScore, previousScore, currentScore, savedScores.BestScore);
  Events::ScoreAddedEvent::Create(scores)->Send();
  if (newBest) Events::ScoreNewBestEvent::Create(scores)->Send();
}

void ScoreSystem::Reset() {
  currentScore = 0;
  previousScore = 0;
  savedScores.Reset();
  bestAtRunStart = 0;
  Events::ScoreResetEvent::Create()->Send();
}

}  // namespace VelkGames::Systems::Score
