#pragma once
// The score keeper: the score of the current game and its previous value (in memory only,
// 0 at every start), and the saved record of the last final score and the best score ever
// reached ("Velk.Score.Scores"). Every change is announced with a snapshot of all four.
//
// A new best is announced when an addition takes the score above the best score that stood
// before it: ScoreAddedEvent, then ScoreNewBestEvent, both with the best already raised.
// HasNewBestScore says whether the last final score is a best set in this run, above the
// best the run started with (or 0 after a reset); it stays true until a lower score is added.
#include <cstdint>

#include "game/app/SavedScores.h"
#include "game/app/Scores.h"
#include "game/framework/BaseSystem.h"

namespace VelkGames::Systems::Score {

class ScoreSystem final : public BaseSystem<ScoreSystem> {
 public:
  static constexpr const char* SCORES_KEY = "Velk.Score.Scores";

  double CurrentScore() const { return currentScore; }
  // Kept at 0 or above; a value that is not a number is ignored.
  void CurrentScore(double value);
  double PreviousScore() const { return previousScore; }
  void PreviousScore(double value) { previousScore = value; }
  double FinalScore() const { return savedScores.FinalScore; }
  double BestScore() const { return savedScores.BestScore; }
  bool HasNewBestScore() const { return savedScores.FinalScore > bestAtRunStart; }
  Scores Snapshot() const;

  // `amount` may be negative; the score never goes below 0.
  void Add(std::int32_t amount);
  // Clears all four numbers, the best score too.
  void Reset();

  void DeclareSaved(Save::SavedMembers& saved) override;
  void PostLoad() override { bestAtRunStart = savedScores.BestScore; }

 private:
  double currentScore = 0;
  double previousScore = 0;
  SavedScores savedScores;
  double bestAtRunStart = 0;
};

}  // namespace VelkGames::Systems::Score
