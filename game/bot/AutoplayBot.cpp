/*
 * Replays a list of hole names as pointer presses. A level-loaded event stops the previous run,
 * looks up the taps and starts PlaySolution, which checks the level again after its waits because
 * the board can go or the level be decided while it is suspended.
 */
#include "game/bot/AutoplayBot.h"

#include "engine/core/Find.h"
#include "engine/render/Camera.h"
#include "game/bot/BoardProbe.h"
#include "game/feedback/CameraSystem.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"
#include "game/puzzle/board/BoardIndex.h"

namespace VelkGames::Tavron::Bot {

using Systems::EventSystem::EventManager;
using Systems::Levels::Events::LevelLoadedEvent;

namespace {

eng::GameObject* BoardRoot() {
  auto* index = eng::FindObjectOfType<Board::BoardIndex>();
  return index ? index->gameObject() : nullptr;
}

bool BoardAtRest(const BoardProbe& probe) {
  return !probe.ScrewsAnimating() && !probe.AnyPlateSliding() && !probe.PlatesGliding();
}

}  // namespace

void AutoplayBot::OnEnable() {
  EventManager::RegisterHandler<LevelLoadedEvent, &AutoplayBot::OnLevelLoadedEvent>(this);
}

void AutoplayBot::OnDisable() {
  EventManager::UnregisterHandler<LevelLoadedEvent, &AutoplayBot::OnLevelLoadedEvent>(this);
  StopAllCoroutines();
  playing_ = false;
}

void AutoplayBot::OnLevelLoadedEvent(const LevelLoadedEvent& e) {
  // A stopped coroutine never reaches its own last line, so playing_ has to be cleared here as
  // well.
  StopAllCoroutines();
  playing_ = false;
  tapsMade_ = 0;
  levelId_ = e.LevelData() ? e.LevelData()->ID() : std::string();
  if (!solutions || !pointer || levelId_.empty()) return;
  std::optional<std::vector<std::string>> taps = solutions(levelId_);
  if (!taps) return;
  playing_ = true;
  StartCoroutine(PlaySolution(std::move(*taps)));
}

bool AutoplayBot::LevelOpen() {
  auto* states = Systems::Velk::FindRegistered<Systems::GameStates::GameStateSystem>();
  // With no state system registered, a board alone counts as open.
  return BoardRoot() && !(states && (states->IsGameWon() || states->IsGameFailed()));
}

eng::Routine AutoplayBot::PlaySolution(std::vector<std::string> taps) {
  for (const std::string& hole : taps) {
    if (!LevelOpen()) break;
    const BoardProbe probe(*BoardRoot());
    while (LevelOpen() && !BoardAtRest(probe)) co_await eng::NextFrame{};
    co_await eng::Seconds{pauseAfterRest};
    if (!LevelOpen()) break;
    auto* cameras = Systems::Velk::GetSystem<Systems::Cameras::CameraSystem>();
    eng::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
    // The point is worked out after the pause with a new probe, so it follows the hole and camera
    // as they are now.
    eng::Vector2 screen;
    if (!camera || !BoardProbe(*BoardRoot()).TapPoint(hole, *camera, screen)) break;
    pointer({eng::InputEvent::Kind::Down, POINTER_ID, screen});
    co_await eng::NextFrame{};
    pointer({eng::InputEvent::Kind::Up, POINTER_ID, screen});
    // Counted after the lift: if the third hole has no screen point, the run ends with tapsMade_
    // at 2.
    ++tapsMade_;
  }
  playing_ = false;
}

}  // namespace VelkGames::Tavron::Bot
