#pragma once
#include "tests/support/TempFolder.h"
// What the tool tests share: small boards written in the level file format, parsed by the
// game's own parser, and a temporary folder for files the commands read and write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/tavron-levels/LevelTool.h"
#include "game/puzzle/levelfile/LevelFileParser.h"

namespace tools_test {

namespace Levels = VelkGames::Tavron::Levels;

inline Levels::LevelFile Parse(const std::string& json) {
  auto parsed = Levels::ParseLevelFile(json, "board.json");
  EXPECT_TRUE(parsed.ok()) << (parsed.errors.empty() ? "" : parsed.errors.front().ToString());
  return parsed.ok() ? *parsed.level : Levels::LevelFile{};
}

// One plate going up, pinned by two screws; two free holes beside its way.
// Winning taps: a,left,b,right.
inline const char* kTwoScrewBoard = R"({
  "id": "two-screw", "duration": 60, "board": {"width": 6, "height": 8},
  "holes": [{"name": "a", "x": -1.5, "y": 1.5}, {"name": "b", "x": 0.5, "y": 1.5},
            {"name": "left", "x": -2.5, "y": -3.5}, {"name": "right", "x": 2.5, "y": -3.5}],
  "plates": [{"name": "red", "colour": "#E04848", "direction": "up", "speed": 3,
              "grid": {"x": -2, "y": 2, "rows": ["###"]},
              "holes": [{"hole": "a", "x": -1.5, "y": 1.5}, {"hole": "b", "x": 0.5, "y": 1.5}]}],
  "screws": [{"name": "s1", "hole": "a"}, {"name": "s2", "hole": "b"}]
})";

// A tall plate whose only free hole lies in its way: moving its screw there lets it slide up
// against that very screw, still over its own hole, and no hole is left for anything.
inline const char* kDeadEndBoard = R"({
  "id": "dead-end", "duration": 60, "board": {"width": 6, "height": 8},
  "holes": [{"name": "a", "x": -0.5, "y": -1}, {"name": "ahead", "x": -0.5, "y": 2.5}],
  "plates": [{"name": "tall", "colour": "#3C78D8", "direction": "up", "speed": 3,
              "grid": {"x": -1, "y": 0.5, "rows": ["#", "#", "#", "#"]},
              "holes": [{"hole": "a", "x": -0.5, "y": -1}]}],
  "screws": [{"name": "s1", "hole": "a"}]
})";

// Two screws pin a plate and there is one free hole: the plate can never be emptied.
inline const char* kUnwinnableBoard = R"({
  "id": "unwinnable", "duration": 60, "board": {"width": 6, "height": 8},
  "holes": [{"name": "a", "x": -1.5, "y": 1.5}, {"name": "b", "x": 0.5, "y": 1.5}, {"name": "free", "x": 2.5, "y": -3.5}],
  "plates": [{"name": "red", "colour": "#E04848", "direction": "up", "speed": 3,
              "grid": {"x": -2, "y": 2, "rows": ["###"]},
              "holes": [{"hole": "a", "x": -1.5, "y": 1.5}, {"hole": "b", "x": 0.5, "y": 1.5}]}],
  "screws": [{"name": "s1", "hole": "a"}, {"name": "s2", "hole": "b"}]
})";

// Two plates whose screws are tied by a short rope: the far corner hole is out of reach of
// either screw, the hole between them is within it.
inline const char* kRopeBoard = R"({
  "id": "rope", "duration": 60, "board": {"width": 6, "height": 8},
  "holes": [{"name": "g", "x": -1.5, "y": 1.5}, {"name": "r", "x": 1.5, "y": 1.5},
            {"name": "near", "x": 0, "y": -0.5}, {"name": "far", "x": -2.5, "y": -3.5}],
  "plates": [{"name": "green", "colour": "#40A860", "direction": "up", "speed": 3,
              "grid": {"x": -3, "y": 2, "rows": ["###"]}, "holes": [{"hole": "g", "x": -1.5, "y": 1.5}]},
             {"name": "red", "colour": "#E04848", "direction": "up", "speed": 3,
              "grid": {"x": 0, "y": 2, "rows": ["###"]}, "holes": [{"hole": "r", "x": 1.5, "y": 1.5}]}],
  "screws": [{"name": "sg", "hole": "g"}, {"name": "sr", "hole": "r"}],
  "ropes": [{"screws": ["sg", "sr"], "length": 3.5}]
})";

// One run of the level tool in this process: its exit status and what it printed.
struct ToolRun {
  int status;
  std::string out, err;
};

inline ToolRun Tool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = tavron::levels::RunLevelTool(args, out, err);
  return {status, out.str(), err.str()};
}

class TempFolder : public test_support::TempFolder {
 public:
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const auto file = path() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
};

}  // namespace tools_test
