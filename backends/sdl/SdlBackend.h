#pragma once
// The backend players use: an SDL window with a renderer (accelerated where there is one,
// the software renderer otherwise or when asked), the wall clock, mouse and touch input,
// pause and resume when the app is sent away and brought back, quitting when the window
// closes, frames held to the target frame rate, screenshots, sound through SDL_mixer (silent
// when the machine has no audio output) and vibration through SDL's haptics.
#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/FramePacer.h"
#include "backends/sdl/audio/SdlAudioDevice.h"
#include "backends/sdl/audio/SdlHaptics.h"
#include "backends/sdl/PointerTranslator.h"
#include "backends/sdl/SdlRenderer.h"
#include "engine/core/Backend.h"

namespace eng::sdl {

struct SdlOptions {
  std::string title = "Tavron";
  int width = 540;  // window units; a portrait phone's shape
  int height = 960;
  bool software = false;  // force the software renderer (also TAVRON_SOFTWARE_RENDERER=1)
  bool hidden = false;    // no visible window (benchmarks, screenshots without a desktop)
  bool pace = true;       // hold frames to Application::targetFrameRate
};

class SdlBackend : public Backend {
 public:
  // Null, with `error` saying why, when SDL, the window or the renderer cannot start.
  static std::unique_ptr<SdlBackend> Open(const SdlOptions& options, std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  double RealTime() override;
  void PollEvents(Engine& engine, std::vector<InputEvent>& input) override;
  void Draw(Engine& engine) override;
  void EndFrame(Engine& engine) override;

  // The next frame's picture is written to `path` as a PNG before it is shown.
  void RequestScreenshot(std::string path);
  // Set once a requested screenshot was attempted: empty on success, else the reason.
  const std::optional<std::string>& screenshotResult() const { return screenshotResult_; }

  std::string rendererName() const;
  SdlRenderer& renderer() { return *renderer_; }
  SDL_Window* window() const { return window_; }
  // Null when the machine has no sound output.
  SdlAudioDevice* audio() const { return audio_.get(); }

 private:
  SdlBackend() = default;
  void RefreshScreenSize();
  void HandleWindowEvent(const SDL_WindowEvent& event, Engine& engine, std::vector<InputEvent>& input);
  void SetPaused(Engine& engine, bool paused);
  // Why the player cannot see the game; it stays paused while any of them holds.
  enum class Away : unsigned { Hidden = 1, Background = 2 };
  void SetAway(Engine& engine, Away reason, bool away);
  void RequestClose(Engine& engine);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  PointerTranslator pointers_;
  std::unique_ptr<FramePacer> pacer_;
  Uint64 startCounter_ = 0;
  double counterFrequency_ = 1;
  bool pace_ = true;
  bool paused_ = false;
  unsigned away_ = 0;
  bool closing_ = false;
  std::optional<std::string> screenshotPath_;
  std::optional<std::string> screenshotResult_;
  std::unique_ptr<SdlAudioDevice> audio_;
  std::unique_ptr<SdlHaptics> haptics_;
};

}  // namespace eng::sdl
