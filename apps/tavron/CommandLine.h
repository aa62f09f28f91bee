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
  bool demo = false;                                 // --demo
  bool headless = false;                             // --headless
  bool autoplay = false;                             // --autoplay
  std::optional<int> levels;                         // --levels N
  std::vector<std::string> script;                   // --script HOLE,HOLE,...
  bool openSettings = false;                         // --open-settings
  bool pressHint = false;                            // --press-hint
  bool watchAd = false;                              // --watch-ad
  bool help = false;                                 // --help

  // Null with `error` set when the arguments cannot be used, alone or together.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();

  // Whether something plays the game by itself (the stored solutions, a script of taps, or
  // a click on the settings or the hint button).
  bool drivesTheGame() const { return autoplay || !script.empty() || openSettings || pressHint; }

 private:
  // Why the options cannot be used together, or empty.
  std::string Conflicts() const;
};

}  // namespace tavron
