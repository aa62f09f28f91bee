#pragma once
// What several commands share: reading a level file and a tap sequence, with problems
// reported the same way everywhere.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "apps/tavron-levels/ToolArguments.h"
#include "game/puzzle/levelfile/LevelFile.h"

namespace tavron::levels {

// The parsed level, or null after printing every problem to `err`.
std::optional<VelkGames::Tavron::Levels::LevelFile> LoadLevelOrReport(const std::filesystem::path& file,
                                                                      std::ostream& err);

// The taps of --taps or --taps-file (exactly one of them; neither when `required` is false),
// each a hole that `level` has. Null with `error` set otherwise.
std::optional<std::vector<std::string>> ReadTaps(const ToolArguments& args,
                                                 const VelkGames::Tavron::Levels::LevelFile& level, bool required,
                                                 std::string& error);

}  // namespace tavron::levels
