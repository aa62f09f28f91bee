#pragma once
// Reading a level board file: the text is parsed, its form checked, then the board's rules.
// A bad file never throws and never crashes; its problems come back as a list of errors.

#include "game/puzzle/levelfile/LevelFile.h"
#include "game/puzzle/levelfile/LevelFileError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VelkGames::Tavron::Levels {

struct LevelFileResult {
  std::optional<LevelFile> level;  // set only when errors is empty
  std::vector<LevelFileError> errors;
  bool ok() const { return level.has_value(); }
};

// fileName only names the file in messages. JSON comments are allowed. Problems of form
// (syntax, unknown keys, types, missing fields, ranges) are reported first; the board's
// rules are checked once the form is sound, so one fault does not echo as many.
LevelFileResult ParseLevelFile(std::string_view text, const std::string& fileName);

// Reads at most MAX_FILE_BYTES; a larger file is refused without being read whole.
LevelFileResult LoadLevelFile(const std::filesystem::path& path);

}  // namespace VelkGames::Tavron::Levels
