#pragma once
// Plays the stored solution of each level the running game loads, through the same input
// path a finger takes: it waits for the board to come to rest, pauses as a player would,
// then touches the next hole's screen point and lifts the finger a frame later. It stops at
// the end of the solution, when the level is decided, or when the board goes away.
//
// The game gives it where its pointer events go (the backend's input queue) and where the
// solutions are (usually LoadStoredSolution beside the level files).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/flow/levels/LevelEvents.h"

namespace VelkGames::Tavron::Bot {

class AutoplayBot : public eng::Component {
 public:
  using SolutionSource = std::function<std::optional<std::vector<std::string>>(const std::string& levelId)>;
  using PointerSink = std::function<void(const eng::InputEvent&)>;

  static constexpr double PAUSE_AFTER_REST = 1.0;  // seconds of game time before each tap
  static constexpr int POINTER_ID = 9;              // a finger no player uses on a desktop

  SolutionSource solutions;
  PointerSink pointer;
  double pauseAfterRest = PAUSE_AFTER_REST;

  const std::string& LevelPlaying() const { return levelId_; }
  int TapsMade() const { return tapsMade_; }
  bool Playing() const { return playing_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelLoadedEvent(const Systems::Levels::Events::LevelLoadedEvent& e);
  eng::Routine PlaySolution(std::vector<std::string> taps);
  // A board is there and its level is not yet decided.
  static bool LevelOpen();

  std::string levelId_;
  int tapsMade_ = 0;
  bool playing_ = false;
};

}  // namespace VelkGames::Tavron::Bot
