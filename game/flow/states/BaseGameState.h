#pragma once
// One state of the game-state machine, a data object listed in the game-state system.
// Starting a state sends its event and then runs its start step; stopping it runs its stop
// step. The machine sets the active flag around both.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace VelkGames::Systems::GameStates {

class GameStateSystem;

class BaseGameState : public std::enable_shared_from_this<BaseGameState> {
 public:
  virtual ~BaseGameState() = default;

  // Seconds the machine waits before it leaves this state; 0 or less leaves at once.
  float delayForNextState = 0;

  float DelayForNextState() const { return delayForNextState; }
  bool IsStateActive() const { return isStateActive; }

  // Builds and sends the state's event.
  virtual void InvokeStateStartEvent() = 0;
  virtual void OnStateStart() {}
  virtual void OnStateStop() {}

 protected:
  // The screen this state opened, held weakly. A screen made this frame is not registered
  // with the window system until it starts, and a state stopped that soon must still close it.
  eng::Ref<eng::Component> shownWindow;

  template <class Self>
  std::shared_ptr<Self> self() {
    return std::static_pointer_cast<Self>(shared_from_this());
  }

 private:
  friend class GameStateSystem;
  bool isStateActive = false;
};

}  // namespace VelkGames::Systems::GameStates
