// The Tavron program: opens the window (or, with --headless, runs without one), starts the
// engine, boots the game and runs frames until the window closes, the screenshot is written,
// or the autoplay has played its levels.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/tavron/CommandLine.h"
#include "apps/tavron/ContentFolder.h"
#include "apps/tavron/GameBoot.h"
#include "apps/tavron/GamePlayer.h"
#include "apps/tavron/SdlPointerInjector.h"
#include "apps/tavron/TemporaryFolder.h"
#include "backends/headless/HeadlessBackend.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/ContentLocation.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "game/framework/Velk.h"
#include "game/puzzle/levelfile/StoredSolution.h"
#include "game/save/SaveSystem.h"

namespace {

namespace fs = std::filesystem;
using tavron::CommandLine;

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  // An explicit SDL video driver (offscreen, kmsdrm...) needs no desktop.
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

std::unique_ptr<tavron::GamePlayer> MakePlayer(const CommandLine& options, const fs::path& content,
                                               tavron::PointerInjector& pointer) {
  tavron::PlayPlan plan;
  if (options.autoplay) {
    plan.tapsFor = [content](const std::string& id, std::string& error) -> std::optional<std::vector<std::string>> {
      auto solution = VelkGames::Tavron::Levels::ReadStoredSolution(content, id);
      // An empty file would leave the level unplayed, so the autoplay refuses it.
      if (solution.ok() && solution.taps.empty()) solution.error = "the stored solution of '" + id + "' holds no taps";
      if (!solution.ok()) {
        error = std::move(solution.error);
        return std::nullopt;
      }
      return std::move(solution.taps);
    };
    plan.levels = options.levels.value_or(0);
    plan.watchAdAtEnd = options.watchAd;
  } else if (!options.script.empty() || options.openSettings || options.pressHint) {
    plan.tapsFor = [taps = options.script](const std::string&, std::string&) { return std::optional(taps); };
    plan.levels = 1;
    plan.waitForOutcome = false;
    plan.printEvents = true;
    plan.openSettings = options.openSettings;
    plan.pressHint = options.pressHint;
  } else {
    return nullptr;
  }
  return std::make_unique<tavron::GamePlayer>(pointer, std::move(plan), stdout);
}

// Runs frames until the game is done with: the window closes, the player has played (when
// nothing else is asked for), or the screenshot is written. `requestScreenshot` is called
// once, before the frame whose picture is wanted.
struct Loop {
  eng::Engine& engine;
  tavron::GamePlayer* player;
  bool stopWhenPlayed;
  std::optional<int> screenshotAfter;

  template <class RequestShot, class ShotDone>
  void Run(RequestShot requestScreenshot, ShotDone screenshotDone) {
    int framesSincePlayed = 0;
    while (!engine.quitRequested()) {
      if (player && !player->finished()) player->BeforeFrame();
      const bool played = !player || player->finished();
      if (played && stopWhenPlayed && !screenshotAfter) break;
      if (played && screenshotAfter && framesSincePlayed++ == *screenshotAfter) requestScreenshot();
      engine.Frame();
      if (screenshotDone()) break;
    }
    // Ending by itself, the program ends as a closed window does: paused first, so the game
    // saves the progress made (into --data-dir, when one was given).
    if (!engine.quitRequested()) engine.SendApplicationPause(true);
  }
};

int PlayerStatus(const tavron::GamePlayer* player) { return player && !player->succeeded() ? 1 : 0; }

// The exit status when the run's progress could not be kept on disk.
constexpr int kProgressNotSaved = 4;

// Warnings and errors are shown from the first moment (the game's settings keep it so), on
// stderr and in a small log file beside the saves; a data folder that cannot be written is
// said at once, not found out after the player's progress is gone.
void PrepareDataFolder() {
  eng::Log::SetFilterLogType(eng::LogType::Warning);
  const fs::path data = eng::Application::persistentDataPath();
  if (const std::string problem = eng::files::WritableFolderProblem(data); !problem.empty()) {
    eng::Log::Error("The data folder '{0}' cannot be written ({1}): the progress of this run will not be kept.",
                    data.string(), problem);
    return;
  }
  if (const std::string problem = eng::Log::SetLogFile(data / (eng::Application::productName() + ".log"));
      !problem.empty())
    eng::Log::Warning("No log file in '{0}': {1}", data.string(), problem);
}

// Whether the last save (the one made as the run ended) reached the disk.
bool ProgressKept() {
  const auto* store = VelkGames::Systems::Velk::FindRegistered<VelkGames::Systems::Save::SaveSystem>();
  if (!store || store->lastSaveReachedDisk()) return true;
  std::fprintf(stderr, "tavron: the progress of this run could not be saved in %s\n",
               eng::Application::persistentDataPath().c_str());
  return false;
}

int RunHeadless(const CommandLine& options, const fs::path& content) {
  eng::Screen::SetSize(options.width, options.height);
  eng::HeadlessBackend backend;
  tavron::HeadlessPointerInjector pointer(backend);
  std::unique_ptr<tavron::GamePlayer> player = MakePlayer(options, content, pointer);
  bool kept = true;
  {
    eng::Engine engine(backend);
    tavron::BootGame(engine, {.contentDir = content, .demo = false, .drawBoards = false});
    Loop{engine, player.get(), true, std::nullopt}.Run([] {}, [] { return false; });
    kept = ProgressKept();
    engine.Quit();
  }
  if (const int status = PlayerStatus(player.get())) return status;
  return kept ? 0 : kProgressNotSaved;
}

int RunWindowed(const CommandLine& options, const fs::path& content) {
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
  tavron::SdlPointerInjector pointer(backend->window());
  std::unique_ptr<tavron::GamePlayer> player = MakePlayer(options, content, pointer);
  int status = 0;
  {
    eng::Engine engine(*backend);
    tavron::BootGame(engine, {.contentDir = content, .demo = options.demo, .drawBoards = true});
    std::optional<int> shotAfter;
    if (options.screenshot) shotAfter = options.afterFrames;
    Loop loop{engine, player.get(), options.autoplay, shotAfter};
    loop.Run([&] { backend->RequestScreenshot(options.screenshot->string()); },
             [&] { return backend->screenshotResult().has_value(); });
    if (const auto& result = backend->screenshotResult(); result && !result->empty()) {
      std::fprintf(stderr, "tavron: screenshot failed: %s\n", result->c_str());
      status = 1;
    }
    if (!options.demo && !ProgressKept() && status == 0) status = kProgressNotSaved;
    engine.Quit();
  }
  return status ? status : PlayerStatus(player.get());
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "tavron: %s\n%s", error.c_str(), CommandLine::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }
  // The demo draws its own board and needs no content found, but a named folder must be right.
  fs::path content;
  if (auto found = tavron::ContentFolder::Resolve(options->contentDir, eng::ContentLocation::ExecutableDir(argv[0]),
                                                  fs::current_path(), error)) {
    content = found->levels;
    eng::Application::SetContentPath(found->root);
  } else if (!options->demo || options->contentDir) {
    std::fprintf(stderr, "tavron: %s\n", error.c_str());
    return 2;
  }
  if (!options->headless && !HasDisplay()) {
    std::fprintf(stderr,
                 "tavron: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                 "Run it from a desktop session, or under a virtual one: xvfb-run -a tavron (or play it with --headless --autoplay)\n");
    return 3;
  }
  // Autoplay keeps its saves apart from the player's unless told where to put them.
  std::optional<tavron::TemporaryFolder> privateData;
  if (options->dataDir) {
    eng::Application::SetPersistentDataPath(*options->dataDir);
  } else if (options->drivesTheGame()) {
    try {
      privateData.emplace("tavron-autoplay");
    } catch (const std::exception& e) {
      std::fprintf(stderr, "tavron: %s; say where saves may go with --data-dir DIR\n", e.what());
      return 1;
    }
    eng::Application::SetPersistentDataPath(privateData->path());
  }
  PrepareDataFolder();
  return options->headless ? RunHeadless(*options, content) : RunWindowed(*options, content);
}
