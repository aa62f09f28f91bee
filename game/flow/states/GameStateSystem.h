#pragma once
// The game-state machine. It holds the state now in force and moves between the six states
// of GameStates.h: any state may follow any other. Entering a state sends its event and
// shows its screen; leaving it hides the screen. A state may ask the machine to wait before
// it is left. The machine counts games started, won and failed, keeps how the last game
// ended, and saves the history of the states it visited so a later run can resume there.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/flow/GameEndData.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/flow/states/BaseGameState.h"
#include "game/flow/states/GameStates.h"
#include "game/framework/BaseSystem.h"
#include "game/framework/TypeStack.h"

namespace VelkGames::Systems::GameStates {

// The state list holds no state of the class a transition asked for.
class MissingGameStateError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class GameStateSystem final : public BaseSystem<GameStateSystem> {
 public:
  // Editor settings: one state object of each of the six classes, and whether start-up
  // resumes the state of the last save.
  std::vector<std::shared_ptr<BaseGameState>> gameStates;
  bool useHistoryForInitialState = false;

  int executionOrder() const override { return -997; }

  // The state in force; on first read with none set, the initial state (not started).
  std::shared_ptr<BaseGameState> CurrentGameState();
  // Makes `state` current and pushes its class onto the history, stopping and starting nothing.
  void CurrentGameState(std::shared_ptr<BaseGameState> state);

  std::int32_t GamesStarted() const { return gamesStarted; }
  std::int32_t GamesWon() const { return gamesWon; }
  std::int32_t GamesFailed() const { return gamesFailed; }
  bool IsNewUser() const { return isNewUser; }
  void IsNewUser(bool value) { isNewUser = value; }
  // How the last game ended; null until the first WinGame or FailGame.
  const MatchGame::Commons::GameEndData* GameEndData() const { return gameEndData ? &*gameEndData : nullptr; }
  const TypeStack& GameStateHistory() const { return gameStateHistory; }
  void GameStateHistory(TypeStack history) { gameStateHistory = std::move(history); }

  bool IsGameInitialState() { return CurrentIs<GameInitialState>(); }
  bool IsGamePlaying() { return CurrentIs<GamePlayingState>(); }
  bool IsGamePaused() { return CurrentIs<GamePausedState>(); }
  bool IsGameWon() { return CurrentIs<GameWonState>(); }
  bool IsGameFailed() { return CurrentIs<GameFailedState>(); }

  // The counters change before the move is asked for, so they count calls whose move is
  // ignored too. A win or a loss that comes while the next level loads is the old board's
  // and is dropped whole: it neither counts nor moves the machine.
  void StartGame();
  void PauseGame();
  void ResumeGame();
  void WinGame(MatchGame::Commons::GameEndData gameEndData);
  void FailGame(MatchGame::Commons::GameEndData gameEndData);

  // Ignored while the current state is not active. Waits the current state's delay first,
  // if it has one. With `force`, a move to the state already current restarts it.
  void MoveToState(const std::type_info& nextState, bool force);
  template <class State>
  void MoveToState(bool force = false) {
    MoveToState(typeid(State), force);
  }

  // The first state of exactly that class in the list; MissingGameStateError when none.
  std::shared_ptr<BaseGameState> TryGetGameState(const std::type_info& type) const;

  void Initialize() override;
  void DeInitialize() override;
  void PreSave() override;
  // A system destroyed at shutdown is not de-initialized; no event may reach it afterwards.
  ~GameStateSystem() override;
  void DeclareSaved(Save::SavedMembers& saved) override;

 protected:
  void SetDefaults() override;

 private:
  template <class State>
  bool CurrentIs() {
    return dynamic_cast<State*>(CurrentGameState().get()) != nullptr;
  }

  void MoveToStateInstantly(const std::type_info& nextState, bool force);
  static eng::Routine DelayedMove(eng::Ref<GameStateSystem> system, double delay, const std::type_info* nextState,
                                  bool force, std::uint64_t level);
  bool OldBoardIsGoing() const;
  void StartCurrentState();
  // The state of the class on top of the saved history, if that class is still known.
  std::shared_ptr<BaseGameState> StateFromHistoryTop();
  void OnLevelLoadedEvent(const Levels::Events::LevelLoadedEvent& e);

  std::optional<MatchGame::Commons::GameEndData> gameEndData;
  std::shared_ptr<BaseGameState> currentGameState;
  std::int32_t gamesStarted = 0;
  std::int32_t gamesWon = 0;
  std::int32_t gamesFailed = 0;
  bool isNewUser = true;
  TypeStack gameStateHistory;
  // Counts the levels loaded; a delayed move asked for on one level is dropped on the next.
  std::uint64_t levelsLoaded = 0;
};

}  // namespace VelkGames::Systems::GameStates
