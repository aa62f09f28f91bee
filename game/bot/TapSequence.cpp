#include "game/bot/TapSequence.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace VelkGames::Tavron::Bot {

namespace {
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}
}  // namespace

TapSequenceParse ParseTapSequence(std::string_view text) {
  TapSequenceParse parsed;
  if (Trimmed(text).empty()) return parsed;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view name = Trimmed(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    if (name.empty()) {
      parsed.error = "tap " + std::to_string(parsed.taps.size() + 1) + " names no hole";
      parsed.taps.clear();
      return parsed;
    }
    parsed.taps.emplace_back(name);
    if (comma == std::string_view::npos) return parsed;
    start = comma + 1;
  }
}

std::string FormatTapSequence(const std::vector<std::string>& taps) {
  std::string text;
  for (const auto& tap : taps) {
    if (!text.empty()) text += ',';
    text += tap;
  }
  return text;
}

std::vector<std::string> TapsOf(const std::vector<HoleMove>& moves) {
  std::vector<std::string> taps;
  taps.reserve(moves.size() * 2);
  for (const auto& move : moves) {
    taps.push_back(move.from);
    taps.push_back(move.to);
  }
  return taps;
}

std::optional<std::vector<std::string>> LoadStoredSolution(const std::filesystem::path& levelsFolder,
                                                           const std::string& id) {
  std::ifstream in(levelsFolder / SOLUTIONS_FOLDER / (id + ".txt"), std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  TapSequenceParse parsed = ParseTapSequence(text.str());
  if (!parsed.ok()) return std::nullopt;
  return std::move(parsed.taps);
}

}  // namespace VelkGames::Tavron::Bot
