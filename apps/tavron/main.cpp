// The Tavron program: opens the window, starts the engine, boots the game and runs frames
// until the window closes (or, with --screenshot, until the picture is written).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/tavron/CommandLine.h"
#include "apps/tavron/GameBoot.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

namespace {

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  // An explicit SDL video driver (offscreen, kmsdrm...) needs no desktop.
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

int Run(const tavron::CommandLine& options) {
  eng::sdl::SdlOptions window;
  window.width = options.width;
  window.height = options.height;
  window.software = options.software;
  std::string error;
  std::unique_ptr<eng::sdl::SdlBackend> backend = eng::sdl::SdlBackend::Open(window, error);
  if (!backend) {
    std::fprintf(stderr, "tavron: %s\n", error.c_str());
    return 1;
  }
  int status = 0;
  {
    eng::Engine engine(*backend);
    tavron::BootGame(engine, tavron::BootOptions{options.contentDir});
    for (int frame = 0; !engine.quitRequested(); ++frame) {
      if (options.screenshot && frame == options.afterFrames) backend->RequestScreenshot(options.screenshot->string());
      engine.Frame();
      if (const auto& result = backend->screenshotResult()) {
        if (!result->empty()) {
          std::fprintf(stderr, "tavron: screenshot failed: %s\n", result->c_str());
          status = 1;
        }
        break;
      }
    }
    engine.Quit();
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = tavron::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "tavron: %s\n%s", error.c_str(), tavron::CommandLine::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(tavron::CommandLine::Usage(), stdout);
    return 0;
  }
  if (options->contentDir && !std::filesystem::is_directory(*options->contentDir)) {
    std::fprintf(stderr, "tavron: --content %s is not a folder\n", options->contentDir->c_str());
    return 2;
  }
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "tavron: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                 "Run it from a desktop session, or under a virtual one: xvfb-run -a tavron\n");
    return 3;
  }
  if (options->dataDir) eng::Application::SetPersistentDataPath(*options->dataDir);
  return Run(*options);
}
