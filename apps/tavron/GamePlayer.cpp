/*
 * Plays levels as a state machine that BeforeFrame() advances by one step per engine frame. A
 * level goes from waiting for its board through a press, a lift and a settling wait for each tap,
 * then to the verdict and the next button. A press and its release fall in separate calls, so the
 * game sees a frame with the finger down. Wins and losses are noticed by comparing the game's
 * running totals with those saved at level start. Any failure ends the whole run through Fail()
 * and Finish(), which leave the machine in Done.
 */
#include "apps/tavron/GamePlayer.h"

#include <algorithm>

#include "apps/tavron/LiveGame.h"
#include "engine/base/Time.h"
#include "game/bot/BoardSession.h"

namespace tavron {

namespace {

using VelkGames::MatchGame::Commons::GameEndType;
using VelkGames::Tavron::Bot::BoardEvent;
using VelkGames::Tavron::Bot::BoardEventLog;
using VelkGames::Tavron::Bot::BoardProbe;
using VelkGames::Tavron::Bot::Outcome;

// A plate waiting at an obstacle is nudged back every physics step; it is at rest while it
// stays this close to where it was a frame before.
constexpr float REST_TOLERANCE = 1e-4f;

bool SamePlaces(const std::vector<eng::Vector3>& a, const std::vector<eng::Vector3>& b) {
  // A changed plate count is movement too, and the check keeps the index below inside both lists.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (glm::length(a[i] - b[i]) > REST_TOLERANCE) return false;
  return true;
}

// No end data, or a value outside the three known ends, reads as Unfinished.
Outcome OutcomeOf(std::optional<GameEndType> end) {
  if (!end) return Outcome::Unfinished;
  switch (*end) {
    case GameEndType::Won: return Outcome::Won;
    case GameEndType::FailedOutOfSpace: return Outcome::FailedOutOfSpace;
    case GameEndType::FailedOutOfTime: return Outcome::FailedOutOfTime;
  }
  return Outcome::Unfinished;
}

std::string Describe(const BoardEvent& event) {
  switch (event.kind) {
    case BoardEvent::Kind::Up: return "screw " + event.screw + " lifted";
    case BoardEvent::Kind::Set: return "screw " + event.screw + " driven into " + event.hole;
    case BoardEvent::Kind::Return: return "screw " + event.screw + " back into " + event.hole;
    case BoardEvent::Kind::RopeBack: return "screw " + event.screw + " held back by its rope from " + event.hole;
    case BoardEvent::Kind::BlockOut: return "plate " + event.plate + " left the board";
  }
  return "?";
}

}  // namespace

GamePlayer::GamePlayer(PointerInjector& pointer, PlayPlan plan, std::FILE* out)
    : pointer_(pointer), plan_(std::move(plan)), out_(out) {}

GamePlayer::~GamePlayer() = default;

// Restarts both clocks of a phase: the frame count limits waits for the interface, and the game
// time limits settling and the verdict. Re-entering a phase therefore gives it its full allowance
// again.
void GamePlayer::Enter(Phase phase) {
  phase_ = phase;
  framesInPhase_ = 0;
  phaseStartedAt_ = eng::Time::time();
}

void GamePlayer::BeforeFrame() {
  switch (phase_) {
    case Phase::WaitForLevel: WaitForLevel(); break;
    case Phase::Tap: Tap(); break;
    case Phase::LiftFinger:
      // The lift's event carries no screw; the board input knows which one went up.
      if (VelkGames::Tavron::Screws::Screw* lifted = LiveGame::LiftedScrew())
        events_->NameLastLift(BoardProbe::NameOf(lifted));
      // Sent after the screw is named, because the release may change which screw the input holds.
      pointer_.Release(fingerAt_);
      ++nextTap_;
      // The baseline for the first BoardAtRest() call, taken before the release can move anything.
      lastPlatePositions_ = probe_->PlatePositions();
      Enter(Phase::Settle);
      return;
    case Phase::Settle: Settle(); break;
    case Phase::WaitForVerdict: WaitForVerdict(); break;
    case Phase::PressNext: PressNext(); break;
    case Phase::LiftFromNext:
      pointer_.Release(fingerAt_);
      Enter(Phase::WaitForLevel);
      return;
    case Phase::PressSettings: PressSettings(); break;
    case Phase::LiftFromSettings:
      pointer_.Release(fingerAt_);
      settingsOpened_ = true;
      std::fprintf(out_, "settings button clicked\n");
      std::fflush(out_);
      Enter(Phase::Tap);
      return;
    case Phase::PressHint: PressHint(); break;
    case Phase::LiftFromHint:
      pointer_.Release(fingerAt_);
      hintPressed_ = true;
      std::fprintf(out_, "hint button clicked\n");
      std::fflush(out_);
      Enter(Phase::Tap);
      return;
    case Phase::PressOffer: PressOffer(); break;
    case Phase::LiftFromOffer:
      pointer_.Release(fingerAt_);
      return Finish();
    case Phase::LiftFromDismiss:
      pointer_.Release(fingerAt_);
      // Goes back to the phase that called Dismiss(), with its waiting time started afresh.
      Enter(resumePhase_);
      return;
    case Phase::Done: return;
  }
  // Reached by the cases that break, even when their handler has just entered another phase, so
  // that phase starts at 1. The cases that return leave the new phase at 0.
  ++framesInPhase_;
}

void GamePlayer::WaitForLevel() {
  eng::GameObject* board = LiveGame::Board();
  // After a win the old board stays until the next level's load takes it down.
  if (board && board != board_.get() && LiveGame::LevelShown()) return StartLevel();
  if (WaitedTooLong(SCREEN_WAIT_FRAMES)) Fail("no level showed within " + std::to_string(SCREEN_WAIT_FRAMES) + " frames");
}

// Rebuilds everything that belongs to one level: probe, tap list, tap and event positions,
// first-tap time and win and loss baselines. The flags for the hint and settings clicks are left
// alone, so those clicks happen once per run.
void GamePlayer::StartLevel() {
  eng::GameObject* board = LiveGame::Board();
  board_ = board;
  probe_ = std::make_unique<BoardProbe>(*board);
  levelNumber_ = LiveGame::LevelNumber();
  levelId_ = LiveGame::LevelId();
  // Settled at the first level, when the catalogue can be read: 31 entries give 30 levels, and an
  // empty catalogue still gives 1.
  if (plan_.levels == 0) plan_.levels = std::max(1, LiveGame::CatalogueSize() - 1);
  if (!probe_->valid()) return Fail("the board has no name index or outcome watcher");
  std::string why;
  std::optional<std::vector<std::string>> taps = plan_.tapsFor(levelId_, why);
  if (!taps) return Fail(why);
  taps_ = std::move(*taps);
  nextTap_ = 0;
  eventsPrinted_ = 0;
  firstTapAt_.reset();
  // Decided() looks for growth over these totals: with 4 wins saved here, a total of 5 means this
  // level is won.
  wonBefore_ = LiveGame::GamesWon();
  failedBefore_ = LiveGame::GamesFailed();
  // Event times count from the first tap and are 0 before it. The clock reads this player's
  // fields, so the log must not outlive the player.
  events_ = std::make_unique<BoardEventLog>([this] { return firstTapAt_ ? eng::Time::time() - *firstTapAt_ : 0.0; });
  Enter(Phase::Tap);
}

// Makes one tap, or chooses what follows the last one. The verdict is checked first because a
// level can end with taps still unplayed. The hint and settings phases return here, and their
// flags then let the next choice through: hint, settings, verdict.
void GamePlayer::Tap() {
  if (Decided()) return Report();
  if (nextTap_ >= taps_.size()) {
    if (plan_.pressHint && !hintPressed_) return Enter(Phase::PressHint);
    if (plan_.openSettings && !settingsOpened_) return Enter(Phase::PressSettings);
    if (plan_.waitForOutcome) return Enter(Phase::WaitForVerdict);
    return Finish();
  }
  const std::string& hole = taps_[nextTap_];
  eng::Camera* camera = LiveGame::MainCamera();
  eng::Vector2 screen{0};
  // A hole the board lacks fails at once, since waiting cannot bring it; a covered hole gets time
  // to clear. The tap number in the message counts from 1.
  if (!probe_->Hole(hole)) return Fail("tap " + std::to_string(nextTap_ + 1) + ": the board has no hole named '" + hole + "'");
  if (!camera || !probe_->TapPoint(hole, *camera, screen))
    return Fail("tap " + std::to_string(nextTap_ + 1) + ": hole '" + hole + "' is not on the screen");
  // A player waits for whatever of the interface lies over the hole to go away.
  if (LiveGame::InterfaceCovers(screen)) {
    if (Dismiss()) return;
    if (WaitedTooLong(SCREEN_WAIT_FRAMES)) Fail("the interface still covers hole '" + hole + "'");
    return;
  }
  pointer_.Press(screen);
  fingerAt_ = screen;
  // Starts the level's game time, which the event log and Report() both measure from.
  if (!firstTapAt_) firstTapAt_ = eng::Time::time();
  Enter(Phase::LiftFinger);
}

void GamePlayer::Settle() {
  if (Decided()) return Report();
  if (BoardAtRest()) {
    PrintNewEvents();
    return Enter(Phase::Tap);
  }
  if (eng::Time::time() - phaseStartedAt_ > SETTLE_LIMIT_SECONDS)
    Fail("the board did not come to rest within " + std::to_string(int(SETTLE_LIMIT_SECONDS)) + " s of the tap");
}

// Compares plate positions with those of the previous call, so it must run once per frame while
// settling. Animating screws and sliding or gliding plates also count as motion. With the
// tolerance of 0.0001, a plate shifted by 0.00005 is at rest and one shifted by 0.001 is not.
bool GamePlayer::BoardAtRest() {
  std::vector<eng::Vector3> positions = probe_->PlatePositions();
  const bool moving = probe_->ScrewsAnimating() || probe_->AnyPlateSliding() || probe_->PlatesGliding() ||
                      !SamePlaces(positions, lastPlatePositions_);
  // Stored even when something is moving, so the next call compares neighbouring frames and not
  // the start of the movement.
  lastPlatePositions_ = std::move(positions);
  // A stuck board is left to the outcome watcher, which decides it.
  return !moving && !probe_->Stuck();
}

void GamePlayer::WaitForVerdict() {
  if (Decided()) return Report();
  if (eng::Time::time() - phaseStartedAt_ > VERDICT_LIMIT_SECONDS)
    Fail("the level was still open " + std::to_string(int(VERDICT_LIMIT_SECONDS)) + " s after the last tap");
}

bool GamePlayer::Decided() const {
  return LiveGame::GamesWon() > wonBefore_ || LiveGame::GamesFailed() > failedBefore_;
}

// Closes a decided level: prints the remaining events and the result, adds to the totals and picks
// the next phase. The stored end type is consulted only when the win total has not grown.
void GamePlayer::Report() {
  PrintNewEvents();
  const bool won = LiveGame::GamesWon() > wonBefore_;
  const Outcome outcome = won ? Outcome::Won : OutcomeOf(LiveGame::LastEnd());
  const double time = firstTapAt_ ? eng::Time::time() - *firstTapAt_ : 0.0;
  totalGameTime_ += time;
  ++levelsPlayed_;
  // Gives "5 taps" when the list was played out, or "3 of 5 taps" when the verdict came earlier.
  const std::string taps = nextTap_ == taps_.size()
                               ? std::to_string(taps_.size()) + " taps"
                               : std::to_string(nextTap_) + " of " + std::to_string(taps_.size()) + " taps";
  std::fprintf(out_, "level %d (%s): %s %s %.2f s of game time (%s)\n", levelNumber_, levelId_.c_str(),
               VelkGames::Tavron::Bot::OutcomeName(outcome), won ? "in" : "after", time, taps.c_str());
  std::fflush(out_);
  // A lost level counts as a failure only if the plan waits for verdicts; otherwise playing the
  // taps was the whole task.
  if (won) ++levelsWon_;
  else if (plan_.waitForOutcome) ++failures_;
  // Must come before the general stop below, which would finish the run on the last win without
  // trying the offer.
  if (won && plan_.watchAdAtEnd && levelsPlayed_ >= plan_.levels) return Enter(Phase::PressOffer);
  if (!won || levelsPlayed_ >= plan_.levels || !plan_.waitForOutcome) return Finish();
  Enter(Phase::PressNext);
}

// Tries the button first. A covered button yields no point, and that is when an ad or dialog is
// closed; the click on the offer itself ends the run.
void GamePlayer::PressOffer() {
  if (std::optional<eng::Vector2> point = LiveGame::OfferButtonPoint()) {
    pointer_.Press(*point);
    fingerAt_ = *point;
    return Enter(Phase::LiftFromOffer);
  }
  if (Dismiss()) return;
  if (WaitedTooLong(SCREEN_WAIT_FRAMES)) Fail("the won screen made no watch-an-ad offer");
}

void GamePlayer::PressNext() {
  if (std::optional<eng::Vector2> point = LiveGame::NextButtonPoint()) {
    pointer_.Press(*point);
    fingerAt_ = *point;
    return Enter(Phase::LiftFromNext);
  }
  if (Dismiss()) return;
  if (WaitedTooLong(SCREEN_WAIT_FRAMES)) Fail("the won screen's next button never took a click");
}

bool GamePlayer::Dismiss() {
  std::optional<eng::Vector2> point = LiveGame::DismissPoint();
  if (!point) return false;
  pointer_.Press(*point);
  fingerAt_ = *point;
  // Saved before Enter() overwrites the current phase.
  resumePhase_ = phase_;
  Enter(Phase::LiftFromDismiss);
  return true;
}

void GamePlayer::PressSettings() {
  if (std::optional<eng::Vector2> point = LiveGame::SettingsButtonPoint()) {
    pointer_.Press(*point);
    fingerAt_ = *point;
    return Enter(Phase::LiftFromSettings);
  }
  if (WaitedTooLong(SCREEN_WAIT_FRAMES)) Fail("no settings button took a click");
}

void GamePlayer::PressHint() {
  if (std::optional<eng::Vector2> point = LiveGame::HintButtonPoint()) {
    pointer_.Press(*point);
    fingerAt_ = *point;
    return Enter(Phase::LiftFromHint);
  }
  if (WaitedTooLong(SCREEN_WAIT_FRAMES)) Fail("no hint button took a click");
}

void GamePlayer::PrintNewEvents() {
  // A run can fail before a level has created its log.
  if (!events_) return;
  const std::vector<BoardEvent>& events = events_->events();
  // The position advances even with printing off, so an event is handled once per level however
  // often this is called.
  for (; eventsPrinted_ < events.size(); ++eventsPrinted_)
    if (plan_.printEvents)
      std::fprintf(out_, "  %6.2f s  %s\n", events[eventsPrinted_].time, Describe(events[eventsPrinted_]).c_str());
  std::fflush(out_);
}

void GamePlayer::Fail(const std::string& why) {
  PrintNewEvents();
  std::fprintf(out_, "error: level %d (%s): %s\n", levelNumber_, levelId_.c_str(), why.c_str());
  ++failures_;
  Finish();
}

void GamePlayer::Finish() {
  if (plan_.waitForOutcome) {
    // The plan still holds 0 if the run failed before its first level started, so the count is
    // worked out again here.
    const int planned = plan_.levels ? plan_.levels : std::max(1, LiveGame::CatalogueSize() - 1);
    std::fprintf(out_, "autoplay: %d of %d levels won, %.2f s of game time in all\n", levelsWon_, planned,
                 totalGameTime_);
  }
  std::fflush(out_);
  // The log and the probe belong to the level just played, and Done needs neither.
  events_.reset();
  probe_.reset();
  Enter(Phase::Done);
}

}  // namespace tavron
