/*
 * Turns file names and tap options from the command line into checked values. Problems in a level
 * file go to the stream the caller passes, while a bad tap list comes back as one message that
 * starts with its source. ReadTaps needs the level loaded first, because every tap is checked
 * against the names of its holes.
 */
#include "apps/tavron-levels/CommandSupport.h"

#include <fstream>
#include <ostream>
#include <set>
#include <sstream>

#include "game/bot/TapSequence.h"
#include "game/puzzle/levelfile/LevelFileParser.h"

namespace tavron::levels {

namespace Levels = VelkGames::Tavron::Levels;

std::optional<Levels::LevelFile> LoadLevelOrReport(const std::filesystem::path& file, std::ostream& err) {
  auto result = Levels::LoadLevelFile(file);
  for (const auto& problem : result.errors) err << problem.ToString() << "\n";
  return std::move(result.level);
}

std::optional<std::vector<std::string>> ReadTaps(const ToolArguments& args, const Levels::LevelFile& level,
                                                 bool required, std::string& error) {
  const auto inline_taps = args.Value("taps");
  const auto file = args.Value("taps-file");
  if (inline_taps && file) {
    error = "give --taps or --taps-file, not both";
    return std::nullopt;
  }
  std::string text;
  std::string source = "--taps";
  if (inline_taps) {
    text = *inline_taps;
  } else if (file) {
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
      error = *file + ": cannot be read";
      return std::nullopt;
    }
    std::stringstream content;
    content << in.rdbuf();
    text = content.str();
    source = *file;
  } else if (required) {
    error = "give the taps with --taps LIST or --taps-file PATH";
    return std::nullopt;
  }
  // With neither option given and `required` false, the text is still empty here, so the parser
  // decides what an empty list means.
  auto parsed = VelkGames::Tavron::Bot::ParseTapSequence(text);
  if (!parsed.ok()) {
    error = source + ": " + parsed.error;
    return std::nullopt;
  }
  std::set<std::string> holes;
  for (const auto& hole : level.holes) holes.insert(hole.name);
  for (size_t i = 0; i < parsed.taps.size(); ++i)
    if (!holes.count(parsed.taps[i])) {
      // Taps are counted from 1 in the message: the one at index 0 is reported as tap 1.
      error = source + ": tap " + std::to_string(i + 1) + ": level \"" + level.id + "\" has no hole named \"" +
              parsed.taps[i] + "\"";
      return std::nullopt;
    }
  return std::move(parsed.taps);
}

}  // namespace tavron::levels
