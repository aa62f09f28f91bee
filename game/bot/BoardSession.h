#pragma once
// One level played in the headless game: its board built from the level file, taps on holes
// by name through the camera, the touch layer, the input system and the board input, the
// board left to settle between taps, and the outcome as the game decides it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/bot/BoardEventLog.h"
#include "game/bot/BoardProbe.h"
#include "game/bot/HeadlessGame.h"
#include "game/puzzle/levelfile/LevelFile.h"

namespace VelkGames::Tavron::Bot {

enum class Outcome { Unfinished, Won, FailedOutOfSpace, FailedOutOfTime };
// "won", "failed_out_of_space", "failed_out_of_time", "unfinished".
const char* OutcomeName(Outcome outcome);

class BoardSession {
 public:
  // How long a board may take to come to rest after a tap before the tools give up on it.
  static constexpr double SETTLE_LIMIT_SECONDS = 120;

  enum class TapResult { Done, UnknownHole, OffScreen };

  // Builds the level's board in `game`, replacing whatever board was there.
  BoardSession(HeadlessGame& game, const Levels::LevelFile& level);
  ~BoardSession();
  BoardSession(const BoardSession&) = delete;
  BoardSession& operator=(const BoardSession&) = delete;

  // One tap on the hole's screen point; the frame of the tap runs. The first tap starts the
  // game, and with it the level's clock.
  TapResult TapHole(std::string_view name);
  // Runs until the board is at rest: no screw animates, no plate slides or glides, and the
  // board is not stuck; a stuck board runs on until the outcome watcher decides. Stops as
  // soon as the level is decided. False when the board did not come to rest in time.
  bool Settle(double limitSeconds = SETTLE_LIMIT_SECONDS);
  // Runs frames for `seconds` of game time, or until the level is decided.
  void RunFor(double seconds);
  // Both taps of a move, settling after each. False when a tap missed, the first tap lifted
  // no screw from the move's hole, or the board did not settle.
  bool Play(const HoleMove& move);
  // The same move as the search makes it: both taps in frames one physics step long, and the
  // board then run only until the plates are at rest, not until the screws' animations end
  // (they change nothing but the screws' looks). The board takes long frames while plates
  // slide. It comes to the same state as Play, much sooner.
  bool PlayQuickly(const HoleMove& move);

  Outcome outcome() const { return outcome_; }
  bool decided() const { return outcome_ != Outcome::Unfinished; }
  // Game time since the first tap (0 before it).
  double PlayTime() const;
  const std::vector<BoardEvent>& events() const { return log_.events(); }
  const BoardProbe& probe() const { return probe_; }
  const Levels::LevelFile& level() const { return level_; }

 private:
  void Frame();
  void UpdateOutcome();
  bool SettlePlates(bool waitForScrews, double limitSeconds);
  // The first tap of `move` has lifted the screw of its hole.
  bool Lifted(const HoleMove& move) const;
  Inputts::InputHandler* input() const;

  HeadlessGame& game_;
  Levels::LevelFile level_;
  eng::GameObject* root_;
  BoardProbe probe_;
  BoardEventLog log_;
  std::optional<double> startedAt_;
  int wonBefore_ = 0;
  int failedBefore_ = 0;
  Outcome outcome_ = Outcome::Unfinished;
};

}  // namespace VelkGames::Tavron::Bot
