#pragma once
// What the game-state machine announces: one event per state entered, each carrying the
// state object that sent it, and the end of a playing stretch (to paused or to an ending).
#include <memory>
#include <utility>

#include "game/framework/events/Event.h"

namespace VelkGames::Systems::GameStates {
class GameInitialState;
class GameReadyState;
class GamePlayingState;
class GamePausedState;
class GameWonState;
class GameFailedState;
}  // namespace VelkGames::Systems::GameStates

namespace VelkGames::Systems::GameStates::Events {

namespace detail {

// The shape every state event shares: built by Create with the state that sends it.
template <class Self, class State>
class StateEvent : public EventSystem::Event<Self> {
 public:
  static std::shared_ptr<Self> Create(std::shared_ptr<State> state) {
    auto made = std::make_shared<Self>();
    made->state_ = std::move(state);
    return made;
  }

 protected:
  const std::shared_ptr<State>& state() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace detail

class GameInitialEvent : public detail::StateEvent<GameInitialEvent, GameInitialState> {
 public:
  const std::shared_ptr<GameStates::GameInitialState>& GameInitialState() const { return state(); }
};

class GameReadyEvent : public detail::StateEvent<GameReadyEvent, GameReadyState> {
 public:
  const std::shared_ptr<GameStates::GameReadyState>& GameReadyState() const { return state(); }
};

class GamePlayingEvent : public detail::StateEvent<GamePlayingEvent, GamePlayingState> {
 public:
  const std::shared_ptr<GameStates::GamePlayingState>& GamePlayingState() const { return state(); }
};

class GamePausedEvent : public detail::StateEvent<GamePausedEvent, GamePausedState> {
 public:
  const std::shared_ptr<GameStates::GamePausedState>& GameState() const { return state(); }
};

class GameWonEvent : public detail::StateEvent<GameWonEvent, GameWonState> {
 public:
  const std::shared_ptr<GameStates::GameWonState>& GameState() const { return state(); }
};

class GameFailedEvent : public detail::StateEvent<GameFailedEvent, GameFailedState> {
 public:
  const std::shared_ptr<GameStates::GameFailedState>& GameState() const { return state(); }
};

// Sent when the playing state stops, before the play screen is hidden.
class GamePlayingEndEvent : public EventSystem::Event<GamePlayingEndEvent> {
 public:
  static std::shared_ptr<GamePlayingEndEvent> Create() { return std::make_shared<GamePlayingEndEvent>(); }
};

}  // namespace VelkGames::Systems::GameStates::Events
