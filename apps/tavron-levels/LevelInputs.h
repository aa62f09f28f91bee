#pragma once
// The level files a command works on, from the paths on its command line: a file stands for
// itself, a folder for every .json file in it (in name order), and a catalogue file for the
// levels it lists, in its order. Problems with the catalogue itself are kept apart, so
// validate can report them and solve can refuse to start. A path that cannot be read (it
// names nothing, a link loops, it is a pipe or a device) is never opened; it is reported.
#include <filesystem>
#include <string>
#include <vector>

namespace tavron::levels {

struct LevelInputs {
  std::vector<std::filesystem::path> levelFiles;
  std::vector<std::string> catalogueErrors;
  std::vector<std::string> unreadable;  // "PATH: why", one per path that cannot be read
};

LevelInputs CollectLevelInputs(const std::vector<std::string>& paths);

}  // namespace tavron::levels
