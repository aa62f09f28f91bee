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
void ShowWindow(eng::Ref<eng::Component>& shown) {
  W* window = Velk::GetSystem<WindowSystem>()->ForceGet<W>();
  shown = eng::Ref<eng::Component>(window);
  IWindowExtentions::Show(window);
}

// ...and closes deactivated; a screen that was never made is not made to be closed. The one
// the state opened itself is closed even before it is registered (a level announced in the
// frame its loss was, say, would otherwise leave the failed screen up over the new board).
template <class W>
void HideWindow(const eng::Ref<eng::Component>& shown) {
  W* window = Velk::GetSystem<WindowSystem>()->Get<W>();
  if (!window) window = dynamic_cast<W*>(shown.get());
  if (window) window->Disappear(std::nullopt, std::nullopt, true);
}

// A level's end is the moment its progress is worth most: saved at the end of the frame,
// once every system has taken in the outcome (the next level, the stars, the counters).
void SaveTheOutcome() {
  if (auto* store = Velk::FindRegistered<Save::SaveSystem>()) store->SaveSoon();
}

}  // namespace

void GameInitialState::InvokeStateStartEvent() { Events::GameInitialEvent::Create(self<GameInitialState>())->Send(); }
void GameInitialState::OnStateStart() { ShowWindow<MainMenuWindow>(shownWindow); }
void GameInitialState::OnStateStop() { HideWindow<MainMenuWindow>(shownWindow); }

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
void GamePlayingState::OnStateStart() { ShowWindow<GamePlayWindow>(shownWindow); }
void GamePlayingState::OnStateStop() {
  Events::GamePlayingEndEvent::Create()->Send();
  HideWindow<GamePlayWindow>(shownWindow);
}

void GamePausedState::InvokeStateStartEvent() { Events::GamePausedEvent::Create(self<GamePausedState>())->Send(); }

void GameWonState::InvokeStateStartEvent() { Events::GameWonEvent::Create(self<GameWonState>())->Send(); }
void GameWonState::OnStateStart() {
  SaveTheOutcome();
  ShowWindow<GameWonWindow>(shownWindow);
}
void GameWonState::OnStateStop() { HideWindow<GameWonWindow>(shownWindow); }

void GameFailedState::InvokeStateStartEvent() { Events::GameFailedEvent::Create(self<GameFailedState>())->Send(); }
void GameFailedState::OnStateStart() {
  SaveTheOutcome();
  ShowWindow<GameFailedWindow>(shownWindow);
}
void GameFailedState::OnStateStop() { HideWindow<GameFailedWindow>(shownWindow); }

}  // namespace VelkGames::Systems::GameStates
