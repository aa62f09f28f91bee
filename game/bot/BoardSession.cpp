/*
 * Plays one level in a running headless game and keeps track of how it ends. Construction loads
 * the board and notes the game's win and loss counts; after that, each frame run here, by a tap or
 * by waiting, is followed by UpdateOutcome. A move is two taps, with the settle loop run between
 * or after them. The loops stop once the outcome is set, and a set outcome is not changed again.
 */
#include "game/bot/BoardSession.h"

#include "engine/base/Time.h"
#include "game/flow/GameEndData.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/framework/Velk.h"
#include "game/puzzle/input/InputHandler.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron::Bot {

namespace {

using MatchGame::Commons::GameEndType;
using Systems::GameStates::GameStateSystem;

GameStateSystem* GameStates() { return Systems::Velk::FindRegistered<GameStateSystem>(); }

}  // namespace

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Unfinished: return "unfinished";
    case Outcome::Won: return "won";
    case Outcome::FailedOutOfSpace: return "failed_out_of_space";
    case Outcome::FailedOutOfTime: return "failed_out_of_time";
  }
  return "?";
}

// The board is built from the session's own copy of the level, and the probe from the root that
// Load returns, so `level_`, `root_` and `probe_` must stay declared in this order.
BoardSession::BoardSession(HeadlessGame& game, const Levels::LevelFile& level)
    : game_(game),
      level_(level),
      root_(game.Load(level_)),
      probe_(*root_),
      log_([this] { return PlayTime(); }) {
  // These counts carry over from board to board, so this session's result shows as a rise above
  // the values read here.
  if (GameStateSystem* states = GameStates()) {
    wonBefore_ = states->GamesWon();
    failedBefore_ = states->GamesFailed();
  }
}

// Unload takes down whatever board the game holds, so a session must end before the next one on
// the same game is built.
BoardSession::~BoardSession() { game_.Unload(); }

Inputts::InputHandler* BoardSession::input() const { return game_.inputHandler(); }

double BoardSession::PlayTime() const { return startedAt_ ? eng::Time::time() - *startedAt_ : 0.0; }

// The game's own verdict is read before the clock, so a win reported in the frame where time runs
// out stays a win. With a duration of 60 and a first tap at 5.0, a still open level is lost from
// 65.0 on.
void BoardSession::UpdateOutcome() {
  if (decided()) return;
  if (GameStateSystem* states = GameStates()) {
    const auto* end = states->GameEndData();
    if (end && states->GamesWon() > wonBefore_) outcome_ = Outcome::Won;
    else if (end && states->GamesFailed() > failedBefore_)
      outcome_ = end->GameEndType == GameEndType::FailedOutOfTime ? Outcome::FailedOutOfTime : Outcome::FailedOutOfSpace;
    if (decided()) return;
  }
  // The level clock runs from the first touch; a timed level that is still open when it
  // runs out is lost.
  if (level_.duration > 0 && startedAt_ && PlayTime() >= level_.duration) outcome_ = Outcome::FailedOutOfTime;
}

void BoardSession::Frame() {
  game_.Frame();
  UpdateOutcome();
}

BoardSession::TapResult BoardSession::TapHole(std::string_view name) {
  const eng::Camera* camera = game_.mainCamera();
  eng::Vector2 screen;
  if (!probe_.Hole(name)) return TapResult::UnknownHole;
  if (!camera || !probe_.TapPoint(name, *camera, screen)) return TapResult::OffScreen;

  Inputts::InputHandler* handler = input();
  // Read before the tap, because its frame may change both the active screw and the hole it sits
  // in.
  Screws::Screw* lifted = handler ? handler->ActiveScrew() : nullptr;
  Screws::Slot* liftedFrom = lifted ? lifted->Slot() : nullptr;
  const size_t eventsBefore = log_.events().size();

  // Set before the frame runs, so the frame of the first tap already counts as play time. A tap
  // turned away above does not start the clock.
  if (!startedAt_) startedAt_ = eng::Time::time();
  game_.TapScreen(screen);
  UpdateOutcome();

  if (Screws::Screw* nowLifted = handler ? handler->ActiveScrew() : nullptr)
    log_.NameLastLift(BoardProbe::NameOf(nowLifted));
  // A lifted screw that neither moved nor went straight back down was held by its rope; its
  // return comes when the strain is over.
  const bool tapAnswered = log_.events().size() > eventsBefore;
  if (lifted && !tapAnswered && lifted->Slot() == liftedFrom && !handler->ActiveScrew())
    log_.AddRopeBack(BoardProbe::NameOf(lifted), std::string(name));
  return TapResult::Done;
}

namespace {
// A plate waiting at an obstacle is nudged back into place every physics step; it counts as
// at rest while it stays within this distance of where it was a frame before.
constexpr float REST_TOLERANCE = 1e-4f;

bool SamePlaces(const std::vector<eng::Vector3>& a, const std::vector<eng::Vector3>& b) {
  // A changed count means a plate has left the board, so the lists no longer match index by index.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (glm::length(a[i] - b[i]) > REST_TOLERANCE) return false;
  return true;
}
}  // namespace

bool BoardSession::Settle(double limitSeconds) { return SettlePlates(true, limitSeconds); }

// An undecided board runs at least one frame, and the limit is tested after a frame that left it
// unsettled. A decided level returns true even if plates still move.
bool BoardSession::SettlePlates(bool waitForScrews, double limitSeconds) {
  const double until = eng::Time::time() + limitSeconds;
  const double longFrame = game_.backend().frameSeconds();
  std::vector<eng::Vector3> lastPositions = probe_.PlatePositions();
  bool atRest = false;
  while (!decided() && !atRest) {
    // While nothing slides a frame of one physics step shows whether anything will; sliding
    // plates and a stuck board's wait for the watcher take long frames.
    const bool quick = !waitForScrews && !probe_.AnyPlateSliding() && !probe_.PlatesGliding() && !probe_.Stuck();
    if (quick) game_.backend().setFrameSeconds(eng::Time::fixedDeltaTime());
    Frame();
    game_.backend().setFrameSeconds(longFrame);
    std::vector<eng::Vector3> positions = probe_.PlatePositions();
    const bool moving = (waitForScrews && probe_.ScrewsAnimating()) || probe_.AnyPlateSliding() ||
                        probe_.PlatesGliding() || !SamePlaces(positions, lastPositions);
    atRest = !moving && !probe_.Stuck();
    if (!atRest && eng::Time::time() >= until) return false;
    lastPositions = std::move(positions);
  }
  return true;
}

void BoardSession::RunFor(double seconds) {
  // The small margin absorbs rounding in the summed frame times: 0.64 s in frames of 0.32 s should
  // take two frames, not a third for a tiny remainder.
  const double until = eng::Time::time() + seconds;
  while (!decided() && eng::Time::time() < until - 1e-9) Frame();
}

bool BoardSession::Lifted(const HoleMove& move) const {
  const Screws::Slot* from = probe_.Hole(move.from);
  const Inputts::InputHandler* handler = input();
  return from && handler && from->Screw() && handler->ActiveScrew() == from->Screw();
}

bool BoardSession::PlayQuickly(const HoleMove& move) {
  const double longFrame = game_.backend().frameSeconds();
  game_.backend().setFrameSeconds(eng::Time::fixedDeltaTime());
  bool tapped = TapHole(move.from) == TapResult::Done && Lifted(move);
  tapped = tapped && TapHole(move.to) == TapResult::Done;
  // Restored before settling, because SettlePlates takes the length it finds as its long frame;
  // left short, the whole slide would run in single physics steps.
  game_.backend().setFrameSeconds(longFrame);
  return tapped && SettlePlates(false, SETTLE_LIMIT_SECONDS);
}

bool BoardSession::Play(const HoleMove& move) {
  if (TapHole(move.from) != TapResult::Done || !Lifted(move)) return false;
  if (!Settle()) return false;
  // A level decided while the first tap settles counts as played, though the second tap is not
  // made.
  if (decided()) return true;
  if (TapHole(move.to) != TapResult::Done) return false;
  return Settle();
}

}  // namespace VelkGames::Tavron::Bot
