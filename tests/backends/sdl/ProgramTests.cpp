// The tavron program: its options, its URL opener, and a smoke test of the real SDL build.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "apps/tavron/CommandLine.h"
#include "apps/tavron/DemoScene.h"
#include "backends/sdl/UrlOpener.h"

namespace fs = std::filesystem;
using tavron::CommandLine;

namespace {

fs::path FreshFolder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("tavron-sdl-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

TEST(CommandLine, ReadsTheOptions) {
  std::string error;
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
}

TEST(CommandLine, NamesWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"--after-frames", "-3"}, "--after-frames"},
      {{"--after-frames", "ten"}, "'ten'"},
      {{"--window-size", "540"}, "WIDTHxHEIGHT"},
      {{"--window-size", "0x960"}, "'0x960'"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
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
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  const std::string url = "https://example.org/privacy?a=1;touch " + (dir / "pwned").string() + "&b=$(id) `id`";
  const bool opened = eng::sdl::UrlOpener::Open(url);
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(opened);

  // The opener runs on its own; give it a moment to write.
  for (int i = 0; i < 100 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
  setenv("PATH", dir.c_str(), 1);
  EXPECT_FALSE(eng::sdl::UrlOpener::Open("https://example.org/"));
  setenv("PATH", oldPath.c_str(), 1);
  fs::remove_all(dir);
}

TEST(TavronProgram, SaysSoAndStopsWhenThereIsNoDisplay) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 '" +
                              std::string(TAVRON_PROGRAM) + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_NE(output.find("no display"), std::string::npos) << output;
}

// Runs the real program under a virtual display and checks its picture shows the board.
TEST(TavronProgram, ScreenshotShowsTheDemoBoard) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const fs::path dir = FreshFolder("shot");
  const fs::path shot = dir / "shot.png";
  // Mesa and D-Bus keep a few allocations until exit; they are not the program's leaks.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x1024x24' '" +
                              std::string(TAVRON_PROGRAM) + "' --screenshot '" + shot.string() +
                              "' --after-frames 5 --data-dir '" + (dir / "data").string() + "' > '" +
                              (dir / "log.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream logFile(dir / "log.txt");
  std::stringstream log;
  log << logFile.rdbuf();
  ASSERT_EQ(WEXITSTATUS(status), 0) << log.str();

  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 540);
  EXPECT_EQ(image->h, 960);

  auto near = [](const Uint8* p, const eng::Color& c) {
    auto close = [](Uint8 v, float f) { return std::abs(int(v) - int(f * 255 + 0.5f)) <= 6; };
    return close(p[0], c.r) && close(p[1], c.g) && close(p[2], c.b);
  };
  std::vector<int> plateCounts(tavron::DemoPalette::kPlates.size(), 0);
  int background = 0;
  const auto* pixels = static_cast<const Uint8*>(image->pixels);
  for (int y = 0; y < image->h; ++y)
    for (int x = 0; x < image->w; ++x) {
      const Uint8* p = pixels + y * image->pitch + x * 4;
      for (size_t i = 0; i < plateCounts.size(); ++i)
        if (near(p, tavron::DemoPalette::kPlates[i])) ++plateCounts[i];
      if (near(p, tavron::DemoPalette::kBackground)) ++background;
    }
  SDL_FreeSurface(image);
  const int total = 540 * 960;
  for (size_t i = 0; i < plateCounts.size(); ++i)
    EXPECT_GT(plateCounts[i], total / 100) << "plate colour " << i << " barely shows";
  EXPECT_GT(background, total / 50) << "the background is missing";
  EXPECT_LT(background, total / 2) << "the picture is mostly empty background";
  fs::remove_all(dir);
}
