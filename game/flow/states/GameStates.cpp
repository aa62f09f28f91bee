#include "game/flow/states/GameStates.h"

#include "engine/routine/RoutineScheduler.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/flow/states/GameStateEvents.h"
#include "game/framework/Velk.h"
#include "game/save/SaveSystem.h"
#include "game/ui/mainwindows/GameFailedWindow.h"
#include "game/ui/mainwindows/GamePlayWindow.h"
#include "game/ui/mainwindows/GameWonWindow.h"
#include "game/ui/mainwindows/MainMenuWindow.h"
#include "game/ui/windows/IWindowExtentions.h"
#include "game/ui/windows/WindowSystem.h"

namespace VelkGames::Systems::GameStates {

namespace {

using namespace Windows::MainUIWindows;
using Windows::IWindowExtentions;
using Windows::WindowSystem;

// A state's screen opens with the window's own defaults...
template <class W>
void ShowWindow() {
  IWindowExtentions::Show(Velk::GetSystem<WindowSystem>()->ForceGet<W>());
}

// ...and closes deactivated; a screen that was never made is not made to be closed.
template <class W>
void HideWindow() {
  if (W* window = Velk::GetSystem<WindowSystem>()->Get<W>()) window->Disappear(std::nullopt, std::nullopt, true);
}

// A level's end is the moment its progress is worth most: saved at the end of the frame,
// once every system has taken in the outcome (the next level, the stars, the counters).
void SaveTheOutcome() {
  if (auto* store = Velk::FindRegistered<Save::SaveSystem>()) store->SaveSoon();
}

}  // namespace

void GameInitialState::InvokeStateStartEvent() { Events::GameInitialEvent::Create(self<GameInitialState>())->Send(); }
void GameInitialState::OnStateStart() { ShowWindow<MainMenuWindow>(); }
void GameInitialState::OnStateStop() { HideWindow<MainMenuWindow>(); }

void GameReadyState::InvokeStateStartEvent() { Events::GameReadyEvent::Create(self<GameReadyState>())->Send(); }
void GameReadyState::OnStateStart() { eng::RoutineScheduler::Run(DelayedStart(weak_from_this())); }
void GameReadyState::OnStateStop() { eng::RoutineScheduler::StopAll(); }

eng::Routine GameReadyState::DelayedStart(std::weak_ptr<BaseGameState> state) {
  co_await eng::NextFrame{};
  auto ready = std::static_pointer_cast<GameReadyState>(state.lock());
  if (!ready) co_return;
  if (Velk::GetSystem<Levels::LevelSystem>()->HighestLevelNumber() != 1) co_return;
  if (ready->showFirstLevelTutorial) ready->showFirstLevelTutorial();
}

void GamePlayingState::InvokeStateStartEvent() { Events::GamePlayingEvent::Create(self<GamePlayingState>())->Send(); }
void GamePlayingState::OnStateStart() { ShowWindow<GamePlayWindow>(); }
void GamePlayingState::OnStateStop() {
  Events::GamePlayingEndEvent::Create()->Send();
  HideWindow<GamePlayWindow>();
}

void GamePausedState::InvokeStateStartEvent() { Events::GamePausedEvent::Create(self<GamePausedState>())->Send(); }

void GameWonState::InvokeStateStartEvent() { Events::GameWonEvent::Create(self<GameWonState>())->Send(); }
void GameWonState::OnStateStart() {
  SaveTheOutcome();
  ShowWindow<GameWonWindow>();
}
void GameWonState::OnStateStop() { HideWindow<GameWonWindow>(); }

void GameFailedState::InvokeStateStartEvent() { Events::GameFailedEvent::Create(self<GameFailedState>())->Send(); }
void GameFailedState::OnStateStart() {
  SaveTheOutcome();
  ShowWindow<GameFailedWindow>();
}
void GameFailedState::OnStateStop() { HideWindow<GameFailedWindow>(); }

}  // namespace VelkGames::Systems::GameStates
