#pragma once
// A small sound board that the tests break one fault at a time.

#include "game/puzzle/levelfile/LevelFileParser.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace VelkGames::Tavron::Levels::Testing {

inline constexpr const char* kFileName = "board.json";

// A 6 x 8 board: plate "p1" (two cells, x -1..1, y 0..1) pinned by screw "s1" in hole "h1",
// sliding up; a free board hole "h2" holds screw "s2".
inline nlohmann::json SoundBoard() {
  return nlohmann::json::parse(R"({
    "id": "test",
    "board": { "width": 6, "height": 8 },
    "holes": [ { "name": "h1", "x": 0, "y": 0.5 }, { "name": "h2", "x": -2, "y": -3 } ],
    "plates": [ {
      "name": "p1", "colour": "#FF0000", "direction": "up",
      "grid": { "x": -1, "y": 1, "rows": ["##"] },
      "holes": [ { "hole": "h1", "x": 0, "y": 0.5 } ]
    } ],
    "screws": [ { "name": "s1", "hole": "h1" }, { "name": "s2", "hole": "h2" } ]
  })");
}

inline std::vector<std::string> ErrorTexts(const LevelFileResult& result) {
  std::vector<std::string> texts;
  for (const LevelFileError& error : result.errors) texts.push_back(error.ToString());
  return texts;
}

inline LevelFileResult Parse(const nlohmann::json& board) { return ParseLevelFile(board.dump(), kFileName); }

}  // namespace VelkGames::Tavron::Levels::Testing
