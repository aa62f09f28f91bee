#pragma once
// The word a player sees for a level's difficulty figure (the level tools' measure of the
// board, stored in the catalogue): Easy, Medium, Hard or Very hard. The bounds sit near the
// catalogue's quartiles, so each word covers about a quarter of the levels.
#include <string_view>

namespace VelkGames::Systems::Levels::Data {

enum class DifficultyBand { Easy, Medium, Hard, VeryHard };

class LevelDifficulty {
 public:
  // Figures below each bound fall in the band before it.
  static constexpr double MEDIUM_FROM = 4.0;
  static constexpr double HARD_FROM = 6.5;
  static constexpr double VERY_HARD_FROM = 8.5;

  static DifficultyBand BandOf(double figure);
  static std::string_view LabelOf(DifficultyBand band);  // "Easy", "Medium", "Hard", "Very hard"
  static std::string_view LabelOf(double figure) { return LabelOf(BandOf(figure)); }
};

}  // namespace VelkGames::Systems::Levels::Data
