// The backend itself, on SDL's dummy video driver with the software renderer, so no
// desktop is needed: what window, app and pointer events do to the engine.
#include "backends/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

using namespace eng;

namespace {

// The list is shared by all tests in the process, because the recorder component has no link to
// the fixture. SetUp empties it before each test.
std::vector<std::string>& Notices() {
  static std::vector<std::string> notices;
  return notices;
}

// Writes each callback down as a word, so a test can compare the whole sequence at once, including
// what must not be in it.
class NoticeRecorder : public Component {
 public:
  void OnApplicationPause(bool paused) override { Notices().push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { Notices().push_back("quit"); }
};

// Sees the engine's input of each frame.
std::vector<InputEvent>& Seen() {
  // Gathers input over frames and tests alike until SetUp clears it.
  static std::vector<InputEvent> seen;
  return seen;
}

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its video driver when it starts up, so this has to come before Open.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl::SdlOptions options;
    options.width = 270;
    options.height = 480;
    options.hidden = true;
    options.software = true;
    options.pace = false;
    std::string error;
    backend = sdl::SdlBackend::Open(options, error);
    // Skipping in SetUp also skips the test body, but TearDown still runs; it then resets two
    // empty pointers, which does nothing.
    if (!backend) GTEST_SKIP() << "SDL's dummy video driver is not available here: " << error;
    engine = std::make_unique<Engine>(*backend);
    engine->AddInputHook([](const std::vector<InputEvent>& input) { Seen().insert(Seen().end(), input.begin(), input.end()); });
    GameObject::Create("recorder")->AddComponent<NoticeRecorder>();
    // Clearing comes last, so notices and input from building the engine and the recorder do not
    // count towards a test.
    Notices().clear();
    Seen().clear();
  }
  void TearDown() override {
    // The engine is built on the backend, so it must go first. SDL itself shuts down last, when
    // the backend has let go of what it holds.
    engine.reset();
    backend.reset();
    SDL_Quit();
  }
  // SDL copies the event into its queue, so a local one will do. Nothing reacts until the test
  // calls Frame.
  static void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<sdl::SdlBackend> backend;
  std::unique_ptr<Engine> engine;
};

}  // namespace

// No frame is run here: the size must be known as soon as backend and engine exist.
TEST_F(SdlBackendTest, ReportsTheWindowSizeToTheScreen) {
  EXPECT_EQ(Screen::width(), 270);
  EXPECT_EQ(Screen::height(), 480);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 270, 480));
  EXPECT_EQ(backend->rendererName(), "software");
}

// Closing the window only raises the quit request. The list compared below has no "quit" in it, so
// that notice is not sent by the frame that sees the event.
TEST_F(SdlBackendTest, ClosingTheWindowPausesFirstThenAsksToQuit) {
  Push(SDL_QUIT);
  engine->Frame();
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_EQ(Notices(), std::vector<std::string>{"pause"});
  Push(SDL_QUIT);  // a second close changes nothing
  engine->Frame();
  EXPECT_EQ(Notices(), std::vector<std::string>{"pause"});
}

// All three events are handled within one frame. The repeated background event adds no second
// pause, and the resume still follows in order.
TEST_F(SdlBackendTest, BackgroundAndForegroundPauseAndResumeOnce) {
  Push(SDL_APP_WILLENTERBACKGROUND);
  Push(SDL_APP_WILLENTERBACKGROUND);
  Push(SDL_APP_DIDENTERFOREGROUND);
  engine->Frame();
  EXPECT_EQ(Notices(), (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(SdlBackendTest, TheMouseReachesTheEngineInScreenPixels) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 10;
  down.button.y = 30;
  SDL_PushEvent(&down);
  engine->Frame();
  ASSERT_EQ(Seen().size(), 1u);
  EXPECT_EQ(Seen()[0].kind, InputEvent::Kind::Down);
  // SDL counts y down from the top and the engine counts up from the bottom, so 30 in a window 480
  // high becomes 480 - 30 = 450.
  EXPECT_EQ(Seen()[0].position, Vector2(10, 450));
}

TEST_F(SdlBackendTest, WritesARequestedScreenshotOfTheNextFrame) {
  const auto path = std::filesystem::temp_directory_path() / ("tavron-backend-" + std::to_string(getpid()) + ".png");
  // The request alone writes nothing; the following frame does the work and fills in the result.
  // That is why the test asks whether there is a result before reading it.
  backend->RequestScreenshot(path.string());
  engine->Frame();
  ASSERT_TRUE(backend->screenshotResult().has_value());
  EXPECT_EQ(*backend->screenshotResult(), "");
  EXPECT_TRUE(std::filesystem::exists(path));
  std::filesystem::remove(path);
}

TEST_F(SdlBackendTest, InstallsTheQuitHandler) {
  // Quit is called without naming an engine, so it can only get there through the handler
  // installed beforehand. No frame has to run for the request to show.
  Application::Quit();
  EXPECT_TRUE(engine->quitRequested());
}
