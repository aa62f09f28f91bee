#pragma once
// A snapshot of the four score numbers, as every score event carries it.

namespace VelkGames::Systems::Score {

class Scores {
 public:
  Scores(double currentScore, double previousScore, double finalScore, double bestScore)
      : currentScore(currentScore), previousScore(previousScore), finalScore(finalScore), bestScore(bestScore) {}

  double CurrentScore() const { return currentScore; }
  double PreviousScore() const { return previousScore; }
  double FinalScore() const { return finalScore; }
  double BestScore() const { return bestScore; }

  bool operator==(const Scores&) const = default;

 private:
  double currentScore;
  double previousScore;
  double finalScore;
  double bestScore;
};

}  // namespace VelkGames::Systems::Score
