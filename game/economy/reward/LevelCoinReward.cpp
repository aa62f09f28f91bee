#include "game/economy/reward/LevelCoinReward.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/economy/CurrencySystem.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"
#include "game/puzzle/blocks/Block.h"
#include "game/scoring/TimePanel.h"
#include "game/scoring/VelkConstants.h"
#include "game/ui/screens/windows/GameWonWindow.h"
#include "game/ui/windows/WindowSystem.h"

namespace VelkGames::Tavron::Rewards {

namespace {
using Systems::EventSystem::EventManager;
using Systems::GameStates::Events::GameWonEvent;
using Systems::Levels::Events::LevelLoadedEvent;
using Systems::Windows::MainUIWindows::GameWonWindow;
using Systems::Windows::MainUIWindows::GameWonWindowPreAppearEvent;
}  // namespace

int LevelCoinReward::CoinsFor(float secondsLeft, bool timed) {
  if (!timed || !(secondsLeft > 0)) return BASE_COINS;
  return BASE_COINS + static_cast<int>(std::floor(secondsLeft / SECONDS_PER_BONUS_COIN));
}

void LevelCoinReward::OnEnable() {
  EventManager::RegisterHandler<LevelLoadedEvent, &LevelCoinReward::OnLevelLoadedEvent>(this);
  EventManager::RegisterHandler<Blocks::BlockOutEvent, &LevelCoinReward::OnBlockOutEvent>(this);
  EventManager::RegisterHandler<GameWonEvent, &LevelCoinReward::OnGameWonEvent>(this);
  EventManager::RegisterHandler<GameWonWindowPreAppearEvent, &LevelCoinReward::OnGameWonWindowPreAppearEvent>(this);
}

void LevelCoinReward::OnDisable() {
  EventManager::UnregisterHandler<LevelLoadedEvent, &LevelCoinReward::OnLevelLoadedEvent>(this);
  EventManager::UnregisterHandler<Blocks::BlockOutEvent, &LevelCoinReward::OnBlockOutEvent>(this);
  EventManager::UnregisterHandler<GameWonEvent, &LevelCoinReward::OnGameWonEvent>(this);
  EventManager::UnregisterHandler<GameWonWindowPreAppearEvent, &LevelCoinReward::OnGameWonWindowPreAppearEvent>(this);
}

void LevelCoinReward::OnLevelLoadedEvent(const LevelLoadedEvent& /*e*/) {
  lastExitPoint = eng::Vector3(0);
  lastReward = 0;
  // The outcome watcher wins the game from inside the last plate's BlockOutEvent, and the bus
  // calls the newest handler first: registered again after the new board's, this one notes
  // where that plate left before the win pays.
  EventManager::UnregisterHandler<Blocks::BlockOutEvent, &LevelCoinReward::OnBlockOutEvent>(this);
  EventManager::RegisterHandler<Blocks::BlockOutEvent, &LevelCoinReward::OnBlockOutEvent>(this);
}

void LevelCoinReward::OnBlockOutEvent(const Blocks::BlockOutEvent& e) {
  if (Blocks::Block* block = e.Block()) lastExitPoint = block->transform()->position();
}

void LevelCoinReward::OnGameWonEvent(const GameWonEvent& /*e*/) {
  auto* currencies = Systems::Velk::FindRegistered<Systems::Currency::CurrencySystem>();
  Systems::Currency::CurrencyData* gold =
      currencies ? currencies->GetCurrency(Constants::VelkConstants::GOLD_CURRENCY) : nullptr;
  if (!gold) {
    eng::Log::Warning("A level was won, but the game has no gold currency to pay its coins in.");
    return;
  }
  // The clock has stopped with the win and keeps the seconds that were left.
  auto* clock = eng::FindObjectOfType<MatchGame::UI::TimePanel>();
  lastReward = CoinsFor(clock ? clock->Time() : 0, clock && clock->IsTimed());
  gold->AddCurrency(lastReward, lastExitPoint, {});
}

void LevelCoinReward::OnGameWonWindowPreAppearEvent(const GameWonWindowPreAppearEvent& /*e*/) {
  if (lastReward <= 0) return;
  // A screen made for this win registers with the window system only when it starts, after
  // this first appearance has begun.
  auto* windows = Systems::Velk::FindRegistered<Systems::Windows::WindowSystem>();
  GameWonWindow* won = windows ? windows->Get<GameWonWindow>() : nullptr;
  if (!won) won = eng::FindObjectOfType<GameWonWindow>();
  // Formatted rather than concatenated: GCC 12 at -O3 warns (-Wrestrict) of `"+" + text`.
  if (won) won->ShowReward(fmt::format("+{}", lastReward));
}

}  // namespace VelkGames::Tavron::Rewards
