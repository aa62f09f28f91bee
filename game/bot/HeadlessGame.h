#pragma once
// The game's own systems on the headless engine, for the level tools: the host, the app
// settings, the save store (in a private folder, removed again at the end), the game-state
// machine with the game's screens, the cameras, touch input, physics and the touch layer.
// Boards are built from level files one after another into the same running game, the way
// the level controllers put a level's board into the level scene, and the level is started
// as a load would start it.
//
// With an analytics file, the publishing bridge runs too, over the local SDK: each level's
// start, win and loss is appended there as the game reports it: numbered by the highest
// level reached, which starts at 1 and goes up by one with every win.
//
// The host and the event bus are process-wide, so a process holds one HeadlessGame at a time.
#include <filesystem>
#include <memory>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/puzzle/levelfile/LevelFile.h"

namespace eng {
class Camera;
}
namespace VelkGames::Tavron::Inputts {
class InputHandler;
}

namespace VelkGames::Tavron::Bot {

class HeadlessGame {
 public:
  // A frame nearly as long as the engine lets one frame advance game time: many fixed steps
  // per frame and few frames per move, so a board plays hundreds of times faster than real
  // time. Sixteen fixed steps of 0.02 s, so every frame holds the same number of them.
  static constexpr double FAST_FRAME_SECONDS = 0.32;
  static constexpr int SCREEN_WIDTH = 1080;  // a portrait phone
  static constexpr int SCREEN_HEIGHT = 1920;

  struct Options {
    double frameSeconds = FAST_FRAME_SECONDS;
    std::filesystem::path analyticsFile;  // empty: no publishing bridge, no analytics
  };

  explicit HeadlessGame(double frameSeconds = FAST_FRAME_SECONDS);
  explicit HeadlessGame(const Options& options);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  eng::Engine& engine() { return *engine_; }
  eng::HeadlessBackend& backend() { return backend_; }
  eng::Camera* mainCamera() const;

  // Builds `level`'s board in place of the previous one, frames the main camera on it and
  // sends the level-loaded notice, then runs frames until the screens of the game before have
  // faded out (the holes have been through physics steps by then). Returns the board's root.
  eng::GameObject* Load(const Levels::LevelFile& level);
  // Takes the current board down at once (nothing of it is left for the next one to meet).
  void Unload();
  eng::GameObject* board() const { return board_.get(); }
  // The board input of the current board (it lives beside the board, as in the level scene).
  Inputts::InputHandler* inputHandler() const;

  // A finger touches and lifts at `screen` (pixels, origin bottom-left) within one frame.
  void TapScreen(eng::Vector2 screen);
  void Frame() { engine_->Frame(); }

 private:
  static constexpr int MAX_SETTLE_FRAMES = 30;

  class DataFolder;
  void Boot(const std::filesystem::path& analyticsFile);
  void WaitForScreensToSettle();

  std::unique_ptr<DataFolder> folder_;
  eng::HeadlessBackend backend_;
  std::unique_ptr<eng::Engine> engine_;
  eng::Ref<eng::GameObject> board_;
  eng::Ref<eng::GameObject> input_;
};

}  // namespace VelkGames::Tavron::Bot
