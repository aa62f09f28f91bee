#include "game/puzzle/help/GuidedTaps.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/flow/states/GameStates.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"
#include "game/puzzle/board/BoardIndex.h"
#include "game/puzzle/help/MoveHand.h"
#include "game/puzzle/levelfile/LevelFile.h"
#include "game/puzzle/undo/MoveHistory.h"
#include "game/ui/screens/tutorial/TutorialSystem.h"

namespace VelkGames::Tavron::Help {

using Systems::EventSystem::EventManager;
using Systems::GameStates::GameStateSystem;
using Systems::Levels::Events::LevelLoadedEvent;
using Systems::Levels::Events::LevelUnloadedEvent;
using Systems::Tutorial::TutorialSystem;

namespace {

bool HintsEnabled() {
  auto* tutorials = Systems::Velk::FindRegistered<TutorialSystem>();
  return tutorials && tutorials->HintsEnabled();
}

bool IsReady(GameStateSystem& states) {
  return dynamic_cast<Systems::GameStates::GameReadyState*>(states.CurrentGameState().get()) != nullptr;
}

}  // namespace

void GuidedTaps::OnEnable() {
  EventManager::RegisterHandler<LevelLoadedEvent, &GuidedTaps::OnLevelLoadedEvent>(this);
  EventManager::RegisterHandler<LevelUnloadedEvent, &GuidedTaps::OnLevelUnloadedEvent>(this);
}

void GuidedTaps::OnDisable() {
  EventManager::UnregisterHandler<LevelLoadedEvent, &GuidedTaps::OnLevelLoadedEvent>(this);
  EventManager::UnregisterHandler<LevelUnloadedEvent, &GuidedTaps::OnLevelUnloadedEvent>(this);
  HideHand();
}

void GuidedTaps::OnLevelLoadedEvent(const LevelLoadedEvent&) {
  HideHand();
  history.reset();
  board.reset();
  guide.clear();
  phase = Phase::Waiting;
}

void GuidedTaps::OnLevelUnloadedEvent(const LevelUnloadedEvent&) {
  HideHand();
  phase = Phase::Off;
}

void GuidedTaps::LateUpdate() {
  if (phase == Phase::Waiting) {
    if (!FindGuidedBoard() || !PlayerCanPlay()) return;
    phase = Phase::Guiding;
  }
  if (phase == Phase::Guiding) Guide();
}

// The board of the level just loaded; the level stops waiting (unguided) when it asks for
// no guide. False while the board is not there yet.
bool GuidedTaps::FindGuidedBoard() {
  if (history && board) return true;
  auto* found = eng::FindObjectOfType<Undo::MoveHistory>();
  auto* index = found ? found->GetComponent<Board::BoardIndex>() : nullptr;
  if (!index) return false;
  const auto& level = index->Level();
  if (!level || !level->guidedTaps || level->guide.empty() || !HintsEnabled()) {
    phase = Phase::Off;
    return false;
  }
  // A solution that does not fit the board would lead the player off it part way: no guide.
  for (const std::string& tap : level->guide)
    if (!index->FindSlot(tap)) {
      eng::Log::Warning("Level " + level->id + ": the guided taps name \"" + tap + "\", which is no hole of the board");
      phase = Phase::Off;
      return false;
    }
  history = found;
  board = index;
  guide = level->guide;
  return true;
}

// While a level is ready or being played, with no other hand tutorial on show. A new
// player's first level shows the swipe hand while it is ready, so there the guide waits for
// the first touch, which starts the level.
bool GuidedTaps::PlayerCanPlay() const {
  auto* states = Systems::Velk::FindRegistered<GameStateSystem>();
  if (!states) return false;
  const bool ready = IsReady(*states);
  if (!ready && !states->IsGamePlaying()) return false;
  auto* levels = Systems::Velk::FindRegistered<Systems::Levels::LevelSystem>();
  if (ready && levels && levels->HighestLevelNumber() == 1) return false;
  if (auto* tutorials = Systems::Velk::FindRegistered<TutorialSystem>())
    for (Systems::Tutorial::IHandTutorial* tutorial : tutorials->HandTutorials()) {
      const bool ours = hand && hand->Hand() && tutorial == hand->Hand();
      if (!ours && (tutorial->IsAppearing() || (tutorial->IsVisible() && !tutorial->IsDisappearing()))) return false;
    }
  return true;
}

void GuidedTaps::Guide() {
  auto* states = Systems::Velk::FindRegistered<GameStateSystem>();
  if (!states || !history || !board || !HintsEnabled() || states->IsGameWon() || states->IsGameFailed())
    return Finish();
  if (!states->IsGamePlaying() && !IsReady(*states)) return HideHand();  // paused: back on resume
  const int followed = MovesFollowed();
  if (followed < 0 || followed * 2 >= static_cast<int>(guide.size())) return Finish();
  ShowMove(followed);
}

int GuidedTaps::MovesFollowed() const {
  const std::vector<Undo::HistoryStep>& steps = history->Steps();
  if (steps.size() * 2 > guide.size()) return -1;
  for (size_t i = 0; i < steps.size(); ++i)
    if (steps[i].undo || steps[i].from != guide[2 * i] || steps[i].to != guide[2 * i + 1]) return -1;
  return static_cast<int>(steps.size());
}

void GuidedTaps::ShowMove(int move) {
  if (move == shownMove || !hand) return;
  Screws::Slot* lift = board->FindSlot(guide[2 * move]);
  Screws::Slot* drive = board->FindSlot(guide[2 * move + 1]);
  if (!lift || !drive) return Finish();  // a hole gone from the board
  shownMove = move;
  hand->Show(MoveHand::Source::Guide, lift, drive);
}

void GuidedTaps::HideHand() {
  shownMove = -1;
  if (hand) hand->Hide(MoveHand::Source::Guide);
}

void GuidedTaps::Finish() {
  HideHand();
  phase = Phase::Done;
}

}  // namespace VelkGames::Tavron::Help
