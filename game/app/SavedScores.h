#pragma once
// The saved half of the score keeper: the last final score and the best score ever reached,
// kept whole under "Velk.Score.Scores".

namespace VelkGames::Systems::Score {

struct SavedScores {
  double FinalScore = 0;
  double BestScore = 0;

  void Add(double currentScore) {
    FinalScore = currentScore;
    if (BestScore < currentScore) BestScore = currentScore;
  }
  void Reset() {
    FinalScore = 0;
    BestScore = 0;
  }

  bool operator==(const SavedScores&) const = default;
};

}  // namespace VelkGames::Systems::Score
