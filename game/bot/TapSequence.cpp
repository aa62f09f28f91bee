/*
 * Flattens moves into the taps that make them, joins taps into their stored text, and reads a
 * level's stored taps back.
 */
#include "game/bot/TapSequence.h"

namespace VelkGames::Tavron::Bot {

std::string FormatTapSequence(const std::vector<std::string>& taps) {
  std::string text;
  for (const auto& tap : taps) {
    // The first name gets no comma: A, B, C give "A,B,C", and no taps give an empty text.
    if (!text.empty()) text += ',';
    text += tap;
  }
  return text;
}

std::vector<std::string> TapsOf(const std::vector<HoleMove>& moves) {
  std::vector<std::string> taps;
  taps.reserve(moves.size() * 2);
  for (const auto& move : moves) {
    // Moves A to B, then B to C, become A, B, B, C.
    taps.push_back(move.from);
    taps.push_back(move.to);
  }
  return taps;
}

std::optional<std::vector<std::string>> LoadStoredSolution(const std::filesystem::path& levelsFolder,
                                                           const std::string& id) {
  TapSequenceParse parsed = Levels::ReadStoredSolution(levelsFolder, id);
  if (!parsed.ok()) return std::nullopt;
  return std::move(parsed.taps);
}

}  // namespace VelkGames::Tavron::Bot
