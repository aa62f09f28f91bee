/*
 * Runs the game in an SDL window. Open starts SDL, makes the window and renderer, then hooks
 * sound, haptics, links and quitting into the engine; the destructor undoes this in an order that
 * respects who owns what. In a frame, PollEvents turns SDL's queue into pointer input and pause,
 * focus or quit calls, Draw renders and takes a requested screenshot, and EndFrame shows the
 * picture and waits. Pausing goes through SetPaused, driven by the away_ bits until closing_ is
 * set.
 */
#include "backends/sdl/SdlBackend.h"

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <cstring>

#include "backends/sdl/UrlOpener.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"

namespace eng::sdl {

namespace {

bool SoftwareWanted(const SdlOptions& options) {
  // The variable can only add to the option: "1" forces software drawing, while "0" leaves the
  // choice to options.software.
  const char* env = std::getenv("TAVRON_SOFTWARE_RENDERER");
  return options.software || (env && std::strcmp(env, "") != 0 && std::strcmp(env, "0") != 0);
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(const SdlOptions& options, std::string& error) {
  // Touches and the mouse each arrive once, as themselves.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  const bool software = SoftwareWanted(options);
  if (software) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("SDL could not start its video: ") + SDL_GetError();
    return nullptr;
  }
  // From here on an early return destroys the backend, which stops the SDL subsystems and frees
  // whichever handles were already made.
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  IMG_Init(IMG_INIT_PNG);

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  backend->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(options.width, 1), std::max(options.height, 1), flags);
  if (!backend->window_) {
    error = std::string("the window could not be opened: ") + SDL_GetError();
    return nullptr;
  }
  // When software is wanted, sdlRenderer_ stays null here and the fallback below makes the
  // renderer, without a warning.
  if (!software)
    backend->sdlRenderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!backend->sdlRenderer_) {
    // Logged before the second attempt, which could replace SDL's error text.
    if (!software) Log::Warning("No accelerated renderer ({0}); drawing in software.", SDL_GetError());
    backend->sdlRenderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!backend->sdlRenderer_) {
    error = std::string("no renderer could be made for the window: ") + SDL_GetError();
    return nullptr;
  }
  backend->renderer_ = std::make_unique<SdlRenderer>(backend->sdlRenderer_);
  // The clock must be set before the pacer is made: FramePacer's constructor calls RealTime at
  // once to start its first frame.
  backend->startCounter_ = SDL_GetPerformanceCounter();
  backend->counterFrequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
  backend->pace_ = options.pace;
  // The pacer keeps this plain pointer. It stays good because the backend lives on the heap, does
  // not move when the unique_ptr is returned, and owns the pacer.
  SdlBackend* self = backend.get();
  // The wait is cut to whole milliseconds: 0.0166 s sleeps 16 ms.
  backend->pacer_ = std::make_unique<FramePacer>([self] { return self->RealTime(); },
                                                 [](double seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000)); });
  backend->RefreshScreenSize();

  backend->audio_ = SdlAudioDevice::Open();
  Audio::SetDevice(backend->audio_.get());
  backend->haptics_ = SdlHaptics::Open();
  Haptics::SetDevice(backend->haptics_.get());

  Application::SetUrlOpener([](const std::string& url) { UrlOpener::Open(url); });
  // The engine is looked up when the quit is asked for, so the handler holds no pointer to this
  // backend or to an engine.
  Application::SetQuitHandler([] {
    if (Engine* engine = Engine::Current()) engine->RequestQuit();
  });
  return backend;
}

SdlBackend::~SdlBackend() {
  // The devices are withdrawn before they are freed, and only if they are still this backend's
  // own, so one set by someone else since then stays in place.
  if (audio_ && &Audio::device() == audio_.get()) Audio::SetDevice(nullptr);
  if (haptics_ && Haptics::device() == haptics_.get()) Haptics::SetDevice(nullptr);
  audio_.reset();
  haptics_.reset();
  renderer_.reset();  // its text textures belong to the SDL renderer
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

double SdlBackend::RealTime() {
  // Seconds since Open: 25,000,000 ticks at 10,000,000 a second give 2.5.
  return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) / counterFrequency_;
}

std::string SdlBackend::rendererName() const {
  SDL_RendererInfo info;
  if (sdlRenderer_ && SDL_GetRendererInfo(sdlRenderer_, &info) == 0) return info.name;
  return "none";
}

void SdlBackend::RefreshScreenSize() {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
  pointers_.SetSizes(ww, wh, pw, ph);
  Screen::SetSize(pw, ph);  // a desktop window has no notch: the whole window is safe
  float dpi = 0;
  // The display's DPI counts window units, so it is scaled to pixels: 96 DPI with 1080 pixels
  // across 540 units gives 192. If SDL cannot tell the DPI, the earlier value stays.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && ww > 0)
    Screen::SetDpi(dpi * static_cast<float>(pw) / static_cast<float>(ww));
}

void SdlBackend::SetPaused(Engine& engine, bool paused) {
  // Only a change reaches the engine, so repeated SDL events do not pause or resume it twice.
  if (paused_ == paused) return;
  paused_ = paused;
  engine.SendApplicationPause(paused);
}

// Each reason is one bit. Hidden and Background together make 3; clearing Hidden leaves 2, so the
// game stays paused. Once closing, the bits still change but can no longer resume the game.
void SdlBackend::SetAway(Engine& engine, Away reason, bool away) {
  if (away) away_ |= static_cast<unsigned>(reason);
  else away_ &= ~static_cast<unsigned>(reason);
  // Paused while any reason holds: a window shown again in the background stays paused.
  if (!closing_) SetPaused(engine, away_ != 0);
}

void SdlBackend::RequestClose(Engine& engine) {
  // SDL follows the closing of the last window with SDL_QUIT, so the request can arrive twice;
  // only the first one counts.
  if (closing_) return;
  closing_ = true;
  // The pause comes first so the game saves as it would when a phone sends it away.
  SetPaused(engine, true);
  engine.RequestQuit();
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& event, Engine& engine, std::vector<InputEvent>& input) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      RefreshScreenSize();
      if (renderer_) renderer_->Invalidate();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // Part of the window was covered: the picture kept in it is not to be trusted.
      if (renderer_) renderer_->Invalidate();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:  // unmapped: nobody can see the board, as when minimised
      // Cancelled because the releases may never reach a window that is out of sight.
      pointers_.CancelAll(input);
      SetAway(engine, Away::Hidden, true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      if (renderer_) renderer_->Invalidate();
      SetAway(engine, Away::Hidden, false);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      pointers_.CancelAll(input);
      // Losing focus is only reported; it does not pause the game, as the window may still be in
      // view.
      engine.SendApplicationFocus(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      engine.SendApplicationFocus(true);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      RequestClose(engine);
      break;
    default:
      break;
  }
}

void SdlBackend::PollEvents(Engine& engine, std::vector<InputEvent>& input) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Pointer events end here; whatever Translate turns down, such as a right click, goes on to
    // the switch.
    if (pointers_.Translate(event, input)) continue;
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        RequestClose(engine);
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window, engine, input);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        pointers_.CancelAll(input);
        SetAway(engine, Away::Background, true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetAway(engine, Away::Background, false);
        break;
      default:
        break;
    }
  }
}

void SdlBackend::RequestScreenshot(std::string path) {
  screenshotPath_ = std::move(path);
  // The old result is dropped so a caller waiting for this picture cannot take the previous one
  // for it. A second request before the next Draw replaces the first.
  screenshotResult_.reset();
}

void SdlBackend::Draw(Engine& /*engine*/) {
  renderer_->Render();
  if (screenshotPath_) {
    std::string error;
    // Read back before EndFrame presents, since the back buffer's content is not defined after
    // that.
    renderer_->SaveScreenshot(*screenshotPath_, error);
    screenshotResult_ = error;
    screenshotPath_.reset();
  }
}

void SdlBackend::EndFrame(Engine& /*engine*/) {
  // Shown before the wait, so pacing does not delay the finished picture.
  SDL_RenderPresent(sdlRenderer_);
  if (haptics_) haptics_->Pump(RealTime());
  if (pace_) pacer_->Wait(Application::targetFrameRate());
}

}  // namespace eng::sdl
