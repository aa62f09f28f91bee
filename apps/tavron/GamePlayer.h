#pragma once
// Plays the running game the way a player does, only through the pointer: it waits for each
// level to show, taps its holes one after another (waiting for the interface to leave the
// hole uncovered, and for the board to come to rest after every tap), waits for the game's
// verdict, prints it with the game time the level took, and taps the won screen's next button
// for the level after. A test ad or the rating dialog in the way is closed as a player would
// (the ad once its close button shows). Call BeforeFrame() once before every engine frame.
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/tavron/PointerInjector.h"
#include "engine/core/Object.h"
#include "game/bot/BoardEventLog.h"
#include "game/bot/BoardProbe.h"

namespace tavron {

struct PlayPlan {
  // The taps of the level with this id, or none with `error` saying why there are none.
  std::function<std::optional<std::vector<std::string>>(const std::string& id, std::string& error)> tapsFor;
  // Levels to play; 0 plays the catalogue once (every entry but the sandbox at index 0).
  int levels = 0;
  // False hands the game over once the last tap has settled, without waiting for a verdict.
  bool waitForOutcome = true;
  // Prints what each tap did on the board (screws lifted and set, plates out).
  bool printEvents = false;
  // Clicks the settings button after the first level's taps.
  bool openSettings = false;
  // Clicks the hint button after the first level's taps (before the settings button).
  bool pressHint = false;
  // After the last level's win, clicks the won screen's watch-an-ad offer and stops there.
  bool watchAdAtEnd = false;
};

class GamePlayer {
 public:
  // How long the game may take before the player gives up on it, in game seconds.
  static constexpr double SETTLE_LIMIT_SECONDS = 120;
  static constexpr double VERDICT_LIMIT_SECONDS = 30;  // after the last tap has settled
  static constexpr int SCREEN_WAIT_FRAMES = 3000;      // for a level or a button to show

  GamePlayer(PointerInjector& pointer, PlayPlan plan, std::FILE* out);
  ~GamePlayer();
  GamePlayer(const GamePlayer&) = delete;
  GamePlayer& operator=(const GamePlayer&) = delete;

  void BeforeFrame();
  bool finished() const { return phase_ == Phase::Done; }
  // Every level played was won (for a plan that does not wait for verdicts: every tap made).
  bool succeeded() const { return finished() && failures_ == 0; }
  int levelsPlayed() const { return levelsPlayed_; }
  int levelsWon() const { return levelsWon_; }

 private:
  enum class Phase { WaitForLevel, Tap, LiftFinger, Settle, WaitForVerdict, PressNext, LiftFromNext, PressSettings,
                     LiftFromSettings, PressHint, LiftFromHint, LiftFromDismiss, PressOffer, LiftFromOffer, Done };

  void WaitForLevel();
  void StartLevel();
  void Tap();
  void Settle();
  void WaitForVerdict();
  void PressNext();
  void PressSettings();
  void PressHint();
  void PressOffer();
  // Clicks away an ad or a dialog in the way, then comes back to the phase it left; false
  // when nothing is there to close.
  bool Dismiss();

  bool Decided() const;
  bool BoardAtRest();
  void Report();
  void PrintNewEvents();
  void Fail(const std::string& why);
  void Finish();
  void Enter(Phase phase);
  // The frames spent in the current phase reached `limit`.
  bool WaitedTooLong(int limit) const { return framesInPhase_ >= limit; }

  PointerInjector& pointer_;
  PlayPlan plan_;
  std::FILE* out_;
  Phase phase_ = Phase::WaitForLevel;
  int framesInPhase_ = 0;
  double phaseStartedAt_ = 0;

  // The level being played.
  eng::Ref<eng::GameObject> board_;
  std::unique_ptr<VelkGames::Tavron::Bot::BoardProbe> probe_;
  std::unique_ptr<VelkGames::Tavron::Bot::BoardEventLog> events_;
  std::vector<std::string> taps_;
  size_t nextTap_ = 0;
  size_t eventsPrinted_ = 0;
  eng::Vector2 fingerAt_{0};
  std::vector<eng::Vector3> lastPlatePositions_;
  std::optional<double> firstTapAt_;
  int levelNumber_ = 0;
  std::string levelId_;
  int wonBefore_ = 0, failedBefore_ = 0;

  Phase resumePhase_ = Phase::Tap;  // after a dismissing click
  bool settingsOpened_ = false;
  bool hintPressed_ = false;
  int levelsPlayed_ = 0, levelsWon_ = 0, failures_ = 0;
  double totalGameTime_ = 0;
};

}  // namespace tavron
