#pragma once
// The six states a level goes through, each showing its screen while it lasts.
#include <functional>

#include "engine/routine/Routine.h"
#include "game/flow/states/BaseGameState.h"

namespace VelkGames::Systems::GameStates {

// The main menu.
class GameInitialState final : public BaseGameState {
 public:
  void InvokeStateStartEvent() override;
  void OnStateStart() override;
  void OnStateStop() override;
};

// A level is loaded and waits for the first touch.
class GameReadyState final : public BaseGameState {
 public:
  // What the first level shows one frame after the ready state starts (the swipe hand
  // tutorial); nothing while unset.
  std::function<void()> showFirstLevelTutorial;

  void InvokeStateStartEvent() override;
  void OnStateStart() override;
  // Stops every routine of the routine scheduler, not only the delayed start.
  void OnStateStop() override;

 private:
  static eng::Routine DelayedStart(std::weak_ptr<BaseGameState> state);
};

class GamePlayingState final : public BaseGameState {
 public:
  void InvokeStateStartEvent() override;
  void OnStateStart() override;
  // Announces the end of play before the play screen goes.
  void OnStateStop() override;
};

class GamePausedState final : public BaseGameState {
 public:
  void InvokeStateStartEvent() override;
};

class GameWonState final : public BaseGameState {
 public:
  void InvokeStateStartEvent() override;
  void OnStateStart() override;
  void OnStateStop() override;
};

class GameFailedState final : public BaseGameState {
 public:
  void InvokeStateStartEvent() override;
  void OnStateStart() override;
  void OnStateStop() override;
};

}  // namespace VelkGames::Systems::GameStates
