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

BoardSession::BoardSession(HeadlessGame& game, const Levels::LevelFile& level)
    : game_(game),
      level_(level),
      root_(game.Load(level_)),
      probe_(*root_),
      log_([this] { return PlayTime(); }) {
  if (GameStateSystem* states = GameStates()) {
    wonBefore_ = states->GamesWon();
    failedBefore_ = states->GamesFailed();
  }
}

BoardSession::~BoardSession() { game_.Unload(); }

Inputts::InputHandler* BoardSession::input() const { return game_.inputHandler(); }

double BoardSession::PlayTime() const { return startedAt_ ? eng::Time::time() - *startedAt_ : 0.0; }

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
  Screws::Screw* lifted = handler ? handler->ActiveScrew() : nullptr;
  Screws::Slot* liftedFrom = lifted ? lifted->Slot() : nullptr;
  const size_t eventsBefore = log_.events().size();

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
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (glm::length(a[i] - b[i]) > REST_TOLERANCE) return false;
  return true;
}
}  // namespace

bool BoardSession::Settle(double limitSeconds) {
  const double until = eng::Time::time() + limitSeconds;
  std::vector<eng::Vector3> lastPositions = probe_.PlatePositions();
  while (!decided()) {
    Frame();
    std::vector<eng::Vector3> positions = probe_.PlatePositions();
    const bool resting = !probe_.AnimationsRunning() && !probe_.AnyPlateSliding() && SamePlaces(positions, lastPositions);
    if (resting && !probe_.Stuck()) return true;
    if (eng::Time::time() >= until) return false;
    lastPositions = std::move(positions);
  }
  return true;
}

void BoardSession::RunFor(double seconds) {
  const double until = eng::Time::time() + seconds;
  while (!decided() && eng::Time::time() < until - 1e-9) Frame();
}

bool BoardSession::Play(const HoleMove& move) {
  if (TapHole(move.from) != TapResult::Done) return false;
  if (!Settle()) return false;
  if (decided()) return true;
  if (TapHole(move.to) != TapResult::Done) return false;
  return Settle();
}

}  // namespace VelkGames::Tavron::Bot
