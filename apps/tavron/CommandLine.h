#pragma once
// The program's options. Bad ones give an error that names the option and what is wrong.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavron {

struct CommandLine {
  std::optional<std::filesystem::path> screenshot;  // --screenshot FILE
  int afterFrames = 30;                              // --after-frames N
  int width = 540, height = 960;                     // --window-size WxH (also --headless-size)
  std::optional<std::filesystem::path> dataDir;      // --data-dir DIR
  std::optional<std::filesystem::path> contentDir;   // --content DIR
  bool software = false;                             // --software
  bool help = false;                                 // --help

  // Null with `error` set when the arguments cannot be used.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};

}  // namespace tavron
