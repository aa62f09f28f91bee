#pragma once
// Runs the tavron program as a player would start it, under a virtual display when it needs
// one, and reads back what it printed, how it ended and the pictures it wrote.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace program_test {

namespace fs = std::filesystem;

inline fs::path FreshFolder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("tavron-sdl-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

inline bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct ProgramRun {
  int status = -1;
  std::string output;  // standard output and standard error together
};

// `windowed` runs it under xvfb-run; Mesa and D-Bus keep a few allocations until exit there,
// which are not the program's leaks, so leak checking is only on for headless runs.
// The repository's levels are named unless the arguments name a content folder: the
// program would otherwise look for them above itself, which fails for a build folder kept
// outside the source tree.
inline ProgramRun RunTavron(const std::vector<std::string>& args, const fs::path& logFile, bool windowed) {
  std::string command = windowed ? "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x1024x24' "
                                 : "ASAN_OPTIONS=detect_leaks=1 ";
  command += Quoted(TAVRON_PROGRAM);
  bool namesContent = false;
  for (const std::string& arg : args) namesContent = namesContent || arg == "--content" || arg == "--demo";
  if (!namesContent) command.append(" --content ").append(Quoted((fs::path(TAVRON_SOURCE_DIR) / "content" / "levels").string()));
  for (const std::string& arg : args) command.append(" ").append(Quoted(arg));
  command.append(" > ").append(Quoted(logFile.string())).append(" 2>&1");
  ProgramRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(logFile);
  std::stringstream text;
  text << in.rdbuf();
  run.output = text.str();
  return run;
}

// A picture as 8-bit RGBA rows; empty when it could not be read.
struct Picture {
  int width = 0, height = 0;
  std::vector<Uint8> rgba;

  static Picture Load(const fs::path& path) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
      ADD_FAILURE() << "cannot read " << path << ": " << IMG_GetError();
      return picture;
    }
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!image) return picture;
    picture.width = image->w;
    picture.height = image->h;
    const auto* pixels = static_cast<const Uint8*>(image->pixels);
    for (int y = 0; y < image->h; ++y)
      picture.rgba.insert(picture.rgba.end(), pixels + y * image->pitch, pixels + y * image->pitch + image->w * 4);
    SDL_FreeSurface(image);
    return picture;
  }

  // Pixels within `tolerance` of the colour in each channel.
  int Count(const eng::Color& colour, int tolerance = 6) const {
    auto close = [&](Uint8 v, float f) { return std::abs(int(v) - int(f * 255 + 0.5f)) <= tolerance; };
    int count = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
      if (close(rgba[i], colour.r) && close(rgba[i + 1], colour.g) && close(rgba[i + 2], colour.b)) ++count;
    return count;
  }
  int pixels() const { return width * height; }

  struct Histogram {
    int distinct = 0;   // colours that occur
    int commonest = 0;  // pixels of the commonest colour
  };
  Histogram Colours() const {
    std::map<Uint32, int> counts;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
      ++counts[Uint32(rgba[i]) << 16 | Uint32(rgba[i + 1]) << 8 | Uint32(rgba[i + 2])];
    Histogram histogram{static_cast<int>(counts.size()), 0};
    for (const auto& [colour, count] : counts) histogram.commonest = std::max(histogram.commonest, count);
    return histogram;
  }
};

// "#RRGGBB" as a colour.
inline eng::Color FromHex(const std::string& hex) {
  const auto channel = [&](int at) { return float(std::stoi(hex.substr(size_t(at), 2), nullptr, 16)) / 255.0f; };
  return {channel(1), channel(3), channel(5), 1};
}

inline void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace program_test
