// The tavron program: its options, its URL opener, and what it says without a display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "apps/tavron/CommandLine.h"
#include "backends/sdl/UrlOpener.h"

namespace fs = std::filesystem;
using tavron::CommandLine;

namespace {

// The process id keeps test programs running at once out of each other's folders; anything left
// there under the same name is removed first.
fs::path FreshFolder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("tavron-sdl-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace

TEST(CommandLine, ReadsTheOptions) {
  std::string error;
  // One WIDTHxHEIGHT value fills both width and height. Taking a screenshot does not count as
  // driving the game, so drivesTheGame() stays false.
  const auto line = CommandLine::Parse({"--screenshot", "out.png", "--after-frames", "12", "--headless-size",
                                        "1080x1920", "--data-dir", "saves", "--software"},
                                       error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->screenshot, fs::path("out.png"));
  EXPECT_EQ(line->afterFrames, 12);
  EXPECT_EQ(line->width, 1080);
  EXPECT_EQ(line->height, 1920);
  EXPECT_EQ(line->dataDir, fs::path("saves"));
  EXPECT_TRUE(line->software);
  EXPECT_FALSE(line->drivesTheGame());
}

TEST(CommandLine, ReadsWhatPlaysTheGame) {
  std::string error;
  const auto autoplay = CommandLine::Parse({"--headless", "--autoplay", "--levels", "3"}, error);
  ASSERT_TRUE(autoplay) << error;
  EXPECT_TRUE(autoplay->headless && autoplay->autoplay && autoplay->drivesTheGame());
  EXPECT_EQ(autoplay->levels, 3);
  const auto script = CommandLine::Parse({"--script", "r1, f2", "--screenshot", "lifted.png"}, error);
  ASSERT_TRUE(script) << error;
  // The blank after the comma is not part of the hole's name.
  EXPECT_EQ(script->script, (std::vector<std::string>{"r1", "f2"}));
  EXPECT_TRUE(script->drivesTheGame());
  const auto demo = CommandLine::Parse({"--demo"}, error);
  ASSERT_TRUE(demo) << error;
  EXPECT_TRUE(demo->demo);
}

TEST(CommandLine, NamesWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // Each line must be refused with an error holding the given text. The first rows have bad or
  // missing values or an unknown option; the later ones mostly have options that are fine alone
  // but clash, or that need another option beside them.
  const Case cases[] = {
      {{"--after-frames", "-3"}, "--after-frames"},
      {{"--after-frames", "ten"}, "'ten'"},
      {{"--window-size", "540"}, "WIDTHxHEIGHT"},
      {{"--window-size", "0x960"}, "'0x960'"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"--autoplay", "--levels", "0"}, "--levels needs a whole number of 1 or more, not '0'"},
      {{"--levels", "2"}, "--levels only counts levels played by --autoplay"},
      {{"--script", ""}, "--script needs hole names"},
      {{"--script", "a,,b"}, "--script needs hole names separated by commas: "},
      {{"--autoplay", "--script", "a"}, "--autoplay and --script cannot be used together"},
      {{"--autoplay", "--press-hint"}, "--press-hint cannot be used with --autoplay"},
      {{"--demo", "--autoplay"}, "the demo has no levels to play"},
      {{"--headless", "--autoplay", "--screenshot", "x.png"}, "--screenshot needs a window"},
      {{"--headless"}, "--headless needs --autoplay or --script"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(UrlOpener, HandsTheAddressOverAsOneArgumentWithoutAShell) {
  const fs::path dir = FreshFolder("opener");
  const fs::path record = dir / "args.txt";
  {
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string() << "'\n";
  }
  // A newly created file is not executable, and the search along PATH needs one that is.
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The folder goes first so its xdg-open is found before an installed one; the old entries stay
  // for whatever else is looked up.
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  // The space, semicolon, ampersand, $(id) and backquotes all mean something to a shell. If one
  // read the address, the touch command would create the file checked for below.
  const std::string url = "https://example.org/privacy?a=1;touch " + (dir / "pwned").string() + "&b=$(id) `id`";
  const bool opened = eng::sdl::UrlOpener::Open(url);
  // Restored before the assertion, since a failing ASSERT leaves the test at once and later tests
  // would inherit the changed PATH.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(opened);

  // The opener runs on its own; give it a moment to write.
  for (int i = 0; i < 100 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The shell creates the record when it opens the redirection, before the loop has printed
  // anything, so the file existing does not mean it is complete.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream in(record);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), url + "\n");
  EXPECT_FALSE(fs::exists(dir / "pwned")) << "nothing in the address was run";
  fs::remove_all(dir);
}

TEST(UrlOpener, SaysSoWhenThereIsNoOpener) {
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const fs::path dir = FreshFolder("no-opener");
  // PATH holds just an empty folder, so no xdg-open can be found even on a machine that has one.
  setenv("PATH", dir.c_str(), 1);
  EXPECT_FALSE(eng::sdl::UrlOpener::Open("https://example.org/"));
  setenv("PATH", oldPath.c_str(), 1);
  fs::remove_all(dir);
}

TEST(TavronProgram, SaysSoAndStopsWhenThereIsNoDisplay) {
  // SDL_VIDEODRIVER is cleared along with the display variables, since a driver named there, such
  // as dummy, could start without a display. popen reads standard output alone, so 2>&1 brings the
  // error text in too.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 '" +
                              std::string(TAVRON_PROGRAM) + "' --content '" TAVRON_SOURCE_DIR "/content/levels' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  // pclose waits for the program and returns a wait status, from which WEXITSTATUS takes the exit
  // code. The output is read to its end first, so the program cannot block on a full pipe.
  const int status = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_NE(output.find("no display"), std::string::npos) << output;
}
