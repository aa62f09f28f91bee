/*
 * Moves the game from state to state. Requests enter through MoveToState, which drops them while
 * the current state is inactive and waits out its delay; MoveToStateInstantly then stops the old
 * state, installs the new one and starts it. Making a state current also pushes its class name
 * onto the history, which is what a later run resumes from. A loaded level forces the ready state
 * and raises levelsLoaded, the count by which delayed moves from an earlier level are recognised
 * and dropped.
 */
#include "game/flow/states/GameStateSystem.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/framework/SaturatingCount.h"
#include "game/framework/TypeName.h"
#include "game/framework/TypeRegistry.h"
#include "game/framework/events/EventManager.h"
#include "game/save/SavedMembers.h"

namespace VelkGames::Systems::GameStates {

using EventSystem::EventManager;
using Levels::Events::LevelLoadedEvent;

namespace {

// The history names state classes; these are the ones it can name.
void RegisterStateClasses() {
  TypeRegistry::Register<GameInitialState>();
  TypeRegistry::Register<GameReadyState>();
  TypeRegistry::Register<GamePlayingState>();
  TypeRegistry::Register<GamePausedState>();
  TypeRegistry::Register<GameWonState>();
  TypeRegistry::Register<GameFailedState>();
}

// The dynamic class of a state, read through a plain reference so that the expression
// handed to typeid has no side effects of its own.
const std::type_info& StateClassOf(const BaseGameState& state) { return typeid(state); }

}  // namespace

void GameStateSystem::SetDefaults() {
  gamesStarted = 0;
  gamesWon = 0;
  gamesFailed = 0;
  isNewUser = true;
  gameStateHistory.Clear();
}

void GameStateSystem::DeclareSaved(Save::SavedMembers& saved) {
  // The key strings tie saved values to these fields, so renaming one cuts it off from saves
  // already written.
  saved.SavedAs("Velk.Game.GamesStarted", gamesStarted);
  saved.SavedAs("Velk.Game.GamesWon", gamesWon);
  saved.SavedAs("Velk.Game.GamesFailed", gamesFailed);
  saved.SavedAs("Velk.Game.IsNewUser", isNewUser);
  saved.SavedAs("Velk.Game.History", gameStateHistory);
}

// The lookup comes before the push, so when the list has no initial state the exception leaves the
// history untouched.
std::shared_ptr<BaseGameState> GameStateSystem::CurrentGameState() {
  if (!currentGameState) {
    currentGameState = TryGetGameState(typeid(GameInitialState));
    gameStateHistory.Push<GameInitialState>();
  }
  return currentGameState;
}

void GameStateSystem::CurrentGameState(std::shared_ptr<BaseGameState> state) {
  // Setting null adds nothing to the history, and the next read falls back to the initial state.
  currentGameState = std::move(state);
  if (currentGameState) gameStateHistory.Push(DottedTypeName(StateClassOf(*currentGameState)));
}

// Matches the exact class, so a state derived from the one asked for is not found here, although
// the dynamic_cast behind the Is... queries would accept it.
std::shared_ptr<BaseGameState> GameStateSystem::TryGetGameState(const std::type_info& type) const {
  for (const auto& state : gameStates)
    if (state && StateClassOf(*state) == type) return state;
  throw MissingGameStateError(fmt::format("There is no state for {0} in the Game State List!", DottedTypeName(type)));
}

void GameStateSystem::Initialize() {
  BaseSystem::Initialize();
  // Must come before the history is read, since a saved name is resolved through the registry.
  RegisterStateClasses();
  // Resuming pops the top name and the setter pushes the class back, so the history does not grow
  // with each start. If the name is unknown it stays popped, and StartCurrentState falls back to
  // the initial state.
  if (!gameStateHistory.empty() && useHistoryForInitialState) {
    if (auto resumed = StateFromHistoryTop()) CurrentGameState(std::move(resumed));
  }
  StartCurrentState();
  EventManager::RegisterHandler<LevelLoadedEvent, &GameStateSystem::OnLevelLoadedEvent>(this);
}

std::shared_ptr<BaseGameState> GameStateSystem::StateFromHistoryTop() {
  // Needs a history that is not empty, which Initialize checks, because the popped value is read
  // without a test.
  const std::optional<std::string> top = gameStateHistory.Pop();
  const TypeTag* tag = TypeRegistry::Find(*top);
  if (tag) {
    for (const auto& state : gameStates)
      if (state && std::type_index(StateClassOf(*state)) == tag->type) return state;
  }
  // A save from another version of the game, or a damaged one, must not stop the game from
  // starting: it starts from the initial state instead.
  eng::Log::Warning("The saved game state '{0}' is not in the Game State List; starting from the initial state.",
                    *top);
  return nullptr;
}

void GameStateSystem::DeInitialize() {
  BaseSystem::DeInitialize();
  EventManager::UnregisterHandler<LevelLoadedEvent, &GameStateSystem::OnLevelLoadedEvent>(this);
}

GameStateSystem::~GameStateSystem() {
  EventManager::UnregisterHandler<LevelLoadedEvent, &GameStateSystem::OnLevelLoadedEvent>(this);
}

// Cuts the history down to its newest entry: playing, paused, playing is saved as just playing.
// The name is copied first because clearing the stack would destroy the string that the pointer
// refers to.
void GameStateSystem::PreSave() {
  BaseSystem::PreSave();
  const std::string* top = gameStateHistory.Peek();
  if (!top) return;
  std::string kept = *top;
  gameStateHistory.Clear();
  gameStateHistory.Push(std::move(kept));
}

void GameStateSystem::StartGame() {
  Utilities::AddOneSaturating(gamesStarted);
  MoveToState<GamePlayingState>(false);
}

void GameStateSystem::PauseGame() { MoveToState<GamePausedState>(false); }
// Enters the same state as StartGame but leaves gamesStarted alone, so resuming is not counted as
// a new game.
void GameStateSystem::ResumeGame() { MoveToState<GamePlayingState>(false); }

bool GameStateSystem::OldBoardIsGoing() const {
  // With no level system registered, no load can be running and the ending counts.
  const auto* levels = Velk::FindRegistered<Levels::LevelSystem>();
  if (!levels || !levels->IsLevelLoading()) return false;
  eng::Log::Info("A level ending came while the next level loads; the board it came from is going and it does not count.");
  return true;
}

void GameStateSystem::WinGame(MatchGame::Commons::GameEndData data) {
  if (OldBoardIsGoing()) return;
  // Stored before the move so that the state being entered can already read how the game ended.
  gameEndData.emplace(data);
  Utilities::AddOneSaturating(gamesWon);
  MoveToState<GameWonState>(false);
}

void GameStateSystem::FailGame(MatchGame::Commons::GameEndData data) {
  if (OldBoardIsGoing()) return;
  gameEndData.emplace(data);
  Utilities::AddOneSaturating(gamesFailed);
  MoveToState<GameFailedState>(false);
}

void GameStateSystem::MoveToState(const std::type_info& nextState, bool force) {
  const std::shared_ptr<BaseGameState> current = CurrentGameState();
  if (!current->IsStateActive()) return;
  // The delay is the one of the state being left. Nothing is tested again when it ends.
  if (const float delay = current->DelayForNextState(); delay > 0) {
    // The old state stays current and active during the delay, so further requests are still
    // accepted. Passing the address of the type is sound because type_info objects live until the
    // program ends. The level count is taken now: a move asked for at count 4 is dropped if a
    // level load has made it 5.
    eng::RoutineScheduler::Run(DelayedMove(eng::Ref<GameStateSystem>(this), delay, &nextState, force, levelsLoaded));
    return;
  }
  MoveToStateInstantly(nextState, force);
}

eng::Routine GameStateSystem::DelayedMove(eng::Ref<GameStateSystem> system, double delay,
                                          const std::type_info* nextState, bool force, std::uint64_t level) {
  co_await eng::Seconds{delay};
  // A level loaded meanwhile: the move belonged to the board before it (a failed screen
  // over a fresh board, say).
  if (system && system->levelsLoaded == level) system->MoveToStateInstantly(*nextState, force);
}

void GameStateSystem::MoveToStateInstantly(const std::type_info& nextState, bool force) {
  std::shared_ptr<BaseGameState> current = CurrentGameState();
  // Also catches the second of two delayed moves to the same state, which would otherwise restart
  // it.
  if (!force && StateClassOf(*current) == nextState) return;
  // Cleared before the stop step, so a MoveToState made from inside that step is ignored and
  // cannot start a nested transition.
  current->isStateActive = false;
  current->OnStateStop();
  CurrentGameState(TryGetGameState(nextState));
  StartCurrentState();
}

void GameStateSystem::StartCurrentState() {
  std::shared_ptr<BaseGameState> state = CurrentGameState();
  // Set before the event goes out, because MoveToState ignores requests while the flag is off and
  // a handler may ask for a move.
  state->isStateActive = true;
  state->InvokeStateStartEvent();
  state->OnStateStart();
}

void GameStateSystem::OnLevelLoadedEvent(const LevelLoadedEvent& /*e*/) {
  // Raised before the move below, so that this move carries the new count if it is delayed, while
  // those still waiting from the previous level no longer match.
  ++levelsLoaded;
  // Forced, so that a level loaded while the game is already in the ready state starts that state
  // afresh.
  MoveToState<GameReadyState>(true);
}

}  // namespace VelkGames::Systems::GameStates
