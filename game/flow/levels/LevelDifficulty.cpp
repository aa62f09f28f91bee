/*
 * Sorts a difficulty figure into one of four bands by fixed lower bounds and names the band.
 */
#include "game/flow/levels/LevelDifficulty.h"

namespace VelkGames::Systems::Levels::Data {

DifficultyBand LevelDifficulty::BandOf(double figure) {
  // Bounds are tested from the top down and belong to the higher band: 8.5 is VeryHard, 8.4 Hard,
  // 3.9 Easy.
  if (figure >= VERY_HARD_FROM) return DifficultyBand::VeryHard;
  if (figure >= HARD_FROM) return DifficultyBand::Hard;
  if (figure >= MEDIUM_FROM) return DifficultyBand::Medium;
  return DifficultyBand::Easy;
}

std::string_view LevelDifficulty::LabelOf(DifficultyBand band) {
  switch (band) {
    case DifficultyBand::Easy: return "Easy";
    case DifficultyBand::Medium: return "Medium";
    case DifficultyBand::Hard: return "Hard";
    case DifficultyBand::VeryHard: return "Very hard";
  }
  return "Easy";
}

}  // namespace VelkGames::Systems::Levels::Data
