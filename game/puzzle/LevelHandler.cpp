/*
 * Watches a board and reports its win or its loss to the game state system. OnEnable collects the
 * blocks and slots, then starts two independent paths: block-out events shrink the block list
 * until it is empty, and a coroutine measures how long the board has been stuck.
 */
#include "game/puzzle/LevelHandler.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/core/Find.h"
#include "game/flow/GameEndData.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron {

using MatchGame::Commons::GameEndData;
using MatchGame::Commons::GameEndType;
using Systems::EventSystem::EventManager;

namespace {
template <class T>
std::vector<eng::Ref<T>> RefsTo(const std::vector<T*>& found) {
  return {found.begin(), found.end()};
}
}  // namespace

// The lists are a snapshot: blocks or slots created later are not tracked until the next enabling.
void LevelHandler::OnEnable() {
  blocks = RefsTo(eng::FindObjectsOfType<Blocks::Block>());
  slots = RefsTo(eng::FindObjectsOfType<Screws::Slot>());
  EventManager::RegisterHandler<Blocks::BlockOutEvent, &LevelHandler::OnBlockOutEvent>(this);
  StartCoroutine(StuckCheck());
}

void LevelHandler::OnDisable() {
  StopAllCoroutines();
  EventManager::UnregisterHandler<Blocks::BlockOutEvent, &LevelHandler::OnBlockOutEvent>(this);
}

Systems::GameStates::GameStateSystem* LevelHandler::GameStates() {
  // Looked up on first use and again whenever the kept reference has become empty.
  if (!_gameStateSystem) _gameStateSystem = Systems::Velk::GetSystem<Systems::GameStates::GameStateSystem>();
  return _gameStateSystem.get();
}

void LevelHandler::OnBlockOutEvent(const Blocks::BlockOutEvent& e) {
  const auto out = std::find(blocks.begin(), blocks.end(), eng::Ref<Blocks::Block>(e.Block()));
  // Only the block that empties the list wins; a stray event on an empty list does not win twice.
  if (out == blocks.end() || !e.Block()) return;
  blocks.erase(out);
  if (blocks.empty())
    if (auto* states = GameStates()) states->WinGame(GameEndData(GameEndType::Won));
}

bool LevelHandler::AnySlotAvailable() const {
  return std::any_of(slots.begin(), slots.end(), [](const auto& slot) { return slot && slot->IsAvailable(); });
}

bool LevelHandler::AnyBlockSliding() const {
  // A moving block that is paused against an obstacle does not count, so it cannot hold off a
  // loss.
  return std::any_of(blocks.begin(), blocks.end(),
                     [](const auto& block) { return block && block->Moving() && !block->Paused(); });
}

eng::Routine LevelHandler::StuckCheck() {
  // Starts the clock at enabling, giving a board that begins stuck the full duration too.
  lastAvailableTime = eng::Time::time();
  while (true) {
    co_await eng::EndOfFrame{};
    const double now = eng::Time::time();
    if (AnySlotAvailable() || AnyBlockSliding()) lastAvailableTime = now;
    // With the default of 1 second, a board last free at 12.0 fails at the first check from 13.0
    // on. A hole freed at 12.8 moves that to 13.8.
    if (now - lastAvailableTime >= failCheckDuration) {
      if (auto* states = GameStates()) states->FailGame(GameEndData(GameEndType::FailedOutOfSpace));
      // Ends the watch, so a loss is reported at most once per enabling.
      co_return;
    }
  }
}

}  // namespace VelkGames::Tavron
